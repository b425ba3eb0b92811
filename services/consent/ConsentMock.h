#pragma once
// The consent service inside the editor: no SDK is asked; the stored answer alone decides.
#include "services/consent/StoredConsent.h"

namespace Zorvo {

class ConsentMock final : public StoredConsent {
public:
    // Answers at once with whether the stored key exists.
    void CheckConsent(ConsentStateCallback onConsentState) override;
};

}  // namespace Zorvo
