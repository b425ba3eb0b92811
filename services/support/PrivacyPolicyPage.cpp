/*
 * Opens the address exactly as given once it holds some character other than white space;
 * surrounding spaces are not trimmed.
 */
#include "services/support/PrivacyPolicyPage.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Zorvo {

void OpenPrivacyPolicyPage(const std::string& url) {
    if (url.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
        engine::Log::Info("No privacy-policy page is set; nothing is opened");
        return;
    }
    engine::Application::Get().OpenURL(url);
}

}  // namespace Zorvo
