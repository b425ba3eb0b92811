#pragma once
// Opens the maker's privacy-policy page in the system browser.
//
// Policy: a blank address opens nothing (one info line says so). Failure: a link the desktop refuses
// or cannot hand to its opener is Application::OpenURL's log line. Thread: main thread.
#include <string>

namespace Zorvo {

void OpenPrivacyPolicyPage(const std::string& url);

}  // namespace Zorvo
