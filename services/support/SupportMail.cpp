/*
 * Gathers the user's id, the captured log and two encoded records into one text file, then opens
 * the mail composer with that file attached. SendEmail drives it: SaveLogToFile checks its inputs
 * and encodes both records before WriteWhole opens the file, so a failure up to then leaves an
 * earlier log.txt as it was. Failures end in Failed, which logs and yields false.
 */
#include "services/support/SupportMail.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecureCodec.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/device/MailComposer.h"
#include "services/revenue/ServiceData.h"

namespace Zorvo {

namespace {

// The record's JSON as a protected-store value; nothing when the codec fails.
template <class Record>
std::optional<std::string> Encoded(const SecureCodec& codec, const IJsonService& json) {
    // A record that Pool does not hold counts as an encoding failure.
    const Record* record = Pool::Get<Record>();
    if (!record) return std::nullopt;
    return codec.Encode(json.ToJson(*record));
}

// Empty on success, else why not.
std::string WriteWhole(const std::string& path, const std::string& text) {
    // Truncates the old file, so a write that fails midway leaves a partial one. Binary mode keeps
    // the line breaks as they are.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    // The flush pushes buffered bytes out now, so a full disk can show here and not only at the
    // close.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Saved at once because fclose may change errno.
    const int writeError = errno;
    // The close comes first in the condition so it runs even after a failed write; its own error
    // is reported only when the write had succeeded.
    if (std::fclose(file) != 0 && written) return std::strerror(errno);
    return written ? std::string() : std::strerror(writeError);
}

bool Failed(const std::string& why) {
    engine::Log::Error("Support mail: " + why);
    engine::Log::Warning(SupportMail::IN_USE);
    return false;
}

}  // namespace

bool SupportMail::SaveLogToFile(const Request& request) {
    if (request.dataFolder.empty()) return Failed("there is no data folder to write log.txt in");
    if (!m_Keys) return Failed("the protected-store keys are not set, so the records cannot be encoded");
    std::shared_ptr<const SecureCodec> codec = SecureCodec::For(*m_Keys);
    if (!codec) return Failed("the records cannot be encoded");
    const std::optional<std::string> player = Encoded<PlayerSecret>(*codec, m_Json);
    const std::optional<std::string> service = Encoded<ServiceData>(*codec, m_Json);
    if (!player || !service) return Failed("the records cannot be encoded");

    // The "2" goes into the file only; the two log lines below carry the encoded text without it.
    const std::string text = "IDFA:" + request.userIdfa + "\n\nLog:\n" +
                             (request.logJson.empty() ? std::string("[]") : request.logJson) + "\n\nPlayerData:\n" +
                             "2" + *player + "\n\nServiceData:\n" + "2" + *service;
    engine::Log::Info("serviceDataEncrypt:\n" + *service);
    engine::Log::Info("playerDataEncrypt:\n" + *player);
    // LOG_FILE starts with the slash, so the folder comes without one: "/data/app" gives
    // "/data/app/log.txt".
    const std::string path = request.dataFolder + LOG_FILE;
    if (std::string why = WriteWhole(path, text); !why.empty()) return Failed(path + ": cannot write (" + why + ")");
    return true;
}

std::string SupportMail::Subject() {
    const engine::Application& app = engine::Application::Get();
    const bool android = engine::ConfigPlatform(app.platform) == engine::RuntimePlatform::Android;
    return app.productName + (android ? " Android Support" : " IOS Support");
}

std::string SupportMail::Body() {
    const engine::Application& app = engine::Application::Get();
    return app.productName + " version: " + app.version + "\n" + "\n" + "Hello, " + "\n";
}

void SupportMail::SendEmail(const Request& request) {
    // Runs before the composer opens so the attachment is this mail's log; the result is ignored
    // because the mail opens either way.
    SaveLogToFile(request);
    const std::string body = Body();
    engine::Log::Info("message SendEmail: " + body);
    // Without a folder the path would be just "/log.txt", so no attachment is named.
    const std::string attachment = request.dataFolder.empty() ? std::string() : request.dataFolder + LOG_FILE;
    m_Composer.Compose({request.recipient, Subject(), body, attachment, CHOOSER_TITLE});
}

}  // namespace Zorvo
