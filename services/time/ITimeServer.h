#pragma once
// The server clock: asks the maker's time endpoint for the current time and hands out either its last
// answer or the device's time. Day counters read it instead of trusting the device clock.
#include <functional>
#include <string>

#include "platform/engine/DateTime.h"
#include "services/time/TimeCheckType.h"

namespace Zorvo {

class ITimeServer {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~ITimeServer() = default;

    virtual void SetCheckType(TimeCheckType checkType) = 0;
    // Asks again whenever `delayTime` real seconds have passed since the last request started.
    virtual void RequestTimeAuto(float delayTime, Callback callback) = 0;
    // Asks once; while a request is in flight the call is dropped and `callback` is never called.
    virtual void RequestTimeNow(Callback callback) = 0;
    // Whether the last request brought an answer.
    virtual bool IsHaveTimeNow() const = 0;
    // The instant of the last answer, in local time; the device's local time when there is none.
    virtual engine::DateTime GetTimeNowToLocal() const = 0;
    // The instant of the last answer, in UTC; the device's local time when there is none.
    virtual engine::DateTime GetTimeNow() const = 0;
    virtual void SetServerURL(std::string url) = 0;
};

}  // namespace Zorvo
