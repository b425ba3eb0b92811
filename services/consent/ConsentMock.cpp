/*
 * Answers a consent check from the stored preference before CheckConsent returns.
 */
#include "services/consent/ConsentMock.h"

namespace Zorvo {

void ConsentMock::CheckConsent(ConsentStateCallback onConsentState) {
    if (onConsentState) onConsentState(IsHaveConsent());
}

}  // namespace Zorvo
