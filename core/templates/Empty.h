#pragma once
// The shape every new record starts from.
#include "core/base/IData.h"

namespace Zorvo {

class Empty : public IData {
public:
    int emptyData = 0;
};

}  // namespace Zorvo
