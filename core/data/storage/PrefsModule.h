/*
 * Adds the typed reads and writes to PlayerPrefsStore, which supplies saving, the JSON service and
 * the handling of unreadable values.
 */
#pragma once
// The plain store ("DataNormal"): values straight in the engine's preferences, for counters and flags.
#include "core/data/storage/PlayerPrefsStore.h"

namespace Zorvo {

class PrefsModule final : public PlayerPrefsStore {
public:
    // The base keeps a reference to the service, so the service must outlive this store.
    explicit PrefsModule(const IJsonService& jsonService) : PlayerPrefsStore(jsonService, "PrefsModule") {}

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;

protected:
    // Must name the same entry the setters write, or KeepUnreadable would look for the value in
    // the wrong place.
    std::string PreferenceName(std::string_view key) const override { return std::string(key); }
};

}  // namespace Zorvo
