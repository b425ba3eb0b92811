#pragma once
// The device's advertising id, as the platform's advertising-id service hands it out (on Android, the
// advertising-id client of Google Play services: ask for the info, then take its id).
//
//   DesktopAdvertisingIdClient client;                 // the data folder of the running application
//   AdvertisingIdInfo info = client.GetAdvertisingIdInfo();
//   if (info.ok()) Use(info.id); else Log::Warning(info.error);
//
// Policy (desktop stand-in): a random id in the device form (8-4-4-4-12 lowercase hex) made on the
// first ask and kept in advertising_id.txt in the data folder, so one installation keeps its id across
// runs as a device does. A file that holds no such id (empty, cut off, edited) is replaced by a new id,
// which the answer's note says; the old content is not an id anyone can have relied on.
// Failure: no data folder, or a file that can neither be read nor replaced: no id, and `error` says why.
// Nothing is logged here; the caller reports. Never throws.
// Thread: main thread. The call blocks until the answer is there, as the platform's does.
#include <string>

namespace sdk {

struct AdvertisingIdInfo {
    std::string id;
    std::string error;  // empty when `id` is the device's
    std::string note;   // what the service had to mend on the way; empty when nothing

    bool ok() const { return error.empty(); }
};

class IAdvertisingIdClient {
public:
    virtual ~IAdvertisingIdClient() = default;
    virtual AdvertisingIdInfo GetAdvertisingIdInfo() = 0;
};

class DesktopAdvertisingIdClient final : public IAdvertisingIdClient {
public:
    static constexpr const char* FILE_NAME = "advertising_id.txt";

    // `dataFolder` empty: the running application's persistentDataPath at each ask.
    explicit DesktopAdvertisingIdClient(std::string dataFolder = {}) : m_dataFolder(std::move(dataFolder)) {}

    AdvertisingIdInfo GetAdvertisingIdInfo() override;

    // Whether `text` is an id in the device form.
    static bool IsAdvertisingId(const std::string& text);

private:
    std::string m_dataFolder;
};

}  // namespace sdk
