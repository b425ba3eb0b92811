#pragma once
// Marker of the persistent records (Game, PlayerSecret). The six main-object accessors for records
// are the IDataExt functions (core/base/IDataExt.h).

namespace Zorvo {

class IData {
public:
    virtual ~IData() = default;
};

}  // namespace Zorvo
