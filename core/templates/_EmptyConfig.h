#pragma once
// The shape every new configuration asset starts from.
#include "core/base/BaseConfig.h"

namespace Zorvo {

class _EmptyConfig : public BaseConfig {
public:
    int configData = 0;
};

}  // namespace Zorvo
