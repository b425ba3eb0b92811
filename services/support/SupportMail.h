#pragma once
// The support mail: a log file for the support desk in the data folder, then the device's mail
// composer with that file attached.
//
//   SupportMail mail(json, secureStoreParams, composer);
//   mail.SendEmail({config.emailSupport, userIdfa, capturedLogJson, dataFolder});
//
// The log file, "log.txt" in the data folder, replaced on every mail:
//   "IDFA:" id "\n\nLog:\n" log-as-JSON "\n\nPlayerData:\n" "2" player "\n\nServiceData:\n" "2" service
// where player and service are the JSON of the PlayerSecret and ServiceData records held in Pool,
// each encoded as a protected-store value (SecureCodec.h) under the keys of the protected store (the
// assets' secure_store.json), so the support desk reads them back with the same codec. Writing it logs
// "serviceDataEncrypt:\n" and "playerDataEncrypt:\n", each followed by its encoded text; the keys
// are never logged.
// The mail: recipient as given, subject "<product> Android Support" where the content is Android's
// (desktop included, ConfigPlatform), else "<product> IOS Support"; body "<product> version:
// <version>\n\nHello, \n", logged as "message SendEmail: " + body; chooser title "Support".
//
// Failure: no data folder, no keys, a file that cannot be written (a folder in its place, a full disk):
// one error line saying what, then the warning "Log file is in use"; the mail still opens, with
// whatever file is there attached. A composer that cannot be opened has logged why. Never throws.
// Thread: main thread; the file is written before SendEmail returns.
#include <optional>
#include <string>

#include "core/data/storage/SecureStoreParams.h"

namespace sdk {
class IMailComposer;
}

namespace Zorvo {

class IJsonService;

class SupportMail {
public:
    static constexpr const char* LOG_FILE = "/log.txt";
    static constexpr const char* CHOOSER_TITLE = "Support";
    static constexpr const char* IN_USE = "Log file is in use";

    struct Request {
        std::string recipient;
        std::string userIdfa;
        // The captured log as JSON (a list of entries); empty stands for an empty list.
        std::string logJson;
        // Where log.txt goes; the application's data folder.
        std::string dataFolder;
    };

    SupportMail(const IJsonService& json, std::optional<SecureStoreParams> keys, sdk::IMailComposer& composer)
        : m_Json(json), m_Keys(std::move(keys)), m_Composer(composer) {}

    // Writes the log file and opens the composer.
    void SendEmail(const Request& request);
    // Writes the log file only; false (with the lines above) when it could not be written.
    bool SaveLogToFile(const Request& request);

    static std::string Subject();
    static std::string Body();

private:
    const IJsonService& m_Json;
    std::optional<SecureStoreParams> m_Keys;
    sdk::IMailComposer& m_Composer;
};

}  // namespace Zorvo
