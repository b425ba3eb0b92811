#pragma once
// One analytics service in the hub's fan-out. A module whose service is not ready keeps what it is
// given and sends it when flushed; a disabled module ignores pushes, properties and flushes.
#include <string_view>

#include "core/base/ParamMap.h"

namespace Zorvo {

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;

    virtual void Init() = 0;
    virtual void PushCachedEvents() = 0;
    virtual void PushEvent(std::string_view eventName, float value, const ParamMap& param) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;

    bool IsDisable() const { return m_IsDisable; }
    void SetDisable(bool isDisable) { m_IsDisable = isDisable; }

private:
    bool m_IsDisable = false;
};

}  // namespace Zorvo
