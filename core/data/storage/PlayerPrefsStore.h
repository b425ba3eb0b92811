#pragma once
// What both stores over the engine's preferences share: the JSON service their records go through,
// the flush, and keeping an unreadable value aside in the preferences before a save overwrites it.
#include <string>

#include "core/data/storage/IDataService.h"

namespace Zorvo {

class PlayerPrefsStore : public IDataService {
public:
    bool Save() override;
    bool IsWaitingToSave() const override;
    // Copies the preference that holds `key` aside as it is stored (see engine::PlayerPrefs).
    void KeepUnreadable(std::string_view key, std::string_view problem) const override;
    const IJsonService& jsonService() const override { return m_JsonService; }

protected:
    PlayerPrefsStore(const IJsonService& jsonService, const char* storeName)
        : m_JsonService(jsonService), m_StoreName(storeName) {}
    // The name of the preference that holds `key`.
    virtual std::string PreferenceName(std::string_view key) const = 0;
    const char* storeName() const { return m_StoreName; }

private:
    const IJsonService& m_JsonService;
    const char* m_StoreName;  // for log lines
};

}  // namespace Zorvo
