#pragma once
// The device's advertising id, read into the hub's text once it is asked for.
//
//   RequestUserIdfa(m_UserIDFA, *advertisingIdSdk);   // at the end of the ads start
//
// Policy: the id is asked of the platform only while the held text is empty or white space; a known
// id is logged as the warning "advertisingId <id>" and the platform is asked nothing. Nothing is
// logged when the platform answers.
// Failure: whatever the platform reports (no service, no data folder, no answer) is one warning with
// its text; the held text stays as it was. Thread: main thread; blocks until the platform answers.
#include <string>

namespace sdk {
class IAdvertisingIdClient;
}

namespace Zorvo {

void RequestUserIdfa(std::string& userIdfa, sdk::IAdvertisingIdClient& client);

}  // namespace Zorvo
