#pragma once
// The stored half of a consent service, shared by both: IsHaveConsent reads the raw preference
// IS_ACCEPT_CONSENT, SetAcceptConsent writes 1 there and flushes (IConsentService.h states the rule).
// Main thread only.
#include "services/consent/IConsentService.h"

namespace Zorvo {

class StoredConsent : public IConsentService {
public:
    bool IsHaveConsent() const final;
    void SetAcceptConsent() final;
};

}  // namespace Zorvo
