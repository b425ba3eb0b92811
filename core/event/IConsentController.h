#pragma once
// What the event bus needs of a consent screen: run the consent flow and call back once it is over.
// The consent controller lives in services/, above core; it takes the hub's configuration from
// Controllers itself (core cannot see the hub's type) and implements this interface.
#include <functional>

namespace Zorvo {

class IConsentController {
public:
    virtual ~IConsentController() = default;
    // `onComplete` is called once, on the main thread, when the flow ends (at once or later).
    virtual void StartGetConsent(std::function<void()> onComplete) = 0;
};

}  // namespace Zorvo
