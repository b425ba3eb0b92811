#pragma once
// Whether the player has settled the consent question, and the one way to settle it: accepting.
//
//   service.CheckConsent([](bool isHaveConsent) { /* true: go on; false: ask the player */ });
//   service.SetAcceptConsent();  // when the player accepts
//
// Policy: the answer lives in the engine's preferences, raw (not through the data services), under
// IS_ACCEPT_CONSENT. Consent is settled when that key exists, whatever value it holds (0 included).
// Accepting stores the integer 1 there and flushes the preferences to storage at once.
// Thread: main thread; CheckConsent answers on the main thread, at once or later.
// Failure: a flush that fails is a log line; the answer stays in the preferences and goes to storage
// with their next save.
#include <functional>
#include <string_view>

namespace Zorvo {

class IConsentService {
public:
    static constexpr std::string_view IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";
    using ConsentStateCallback = std::function<void(bool isHaveConsent)>;

    virtual ~IConsentService() = default;

    virtual void CheckConsent(ConsentStateCallback onConsentState) = 0;
    virtual bool IsHaveConsent() const = 0;
    virtual void SetAcceptConsent() = 0;
};

}  // namespace Zorvo
