#pragma once
// The protected store ("DataSecure"): every entry is a string preference under a hashed name whose
// value is encrypted text carrying its own digest (SecureCodec.h). An entry that is damaged in any
// way reads as absent: its stored value is kept aside first (engine::PlayerPrefs::KeepAside), with
// one error line per read saying where. An entry stored empty reads as absent with a warning.
// Typed values are kept as their text.
#include <memory>

#include "core/data/storage/PlayerPrefsStore.h"
#include "core/data/storage/SecureCodec.h"

namespace Zorvo {

class SecurePrefsModule final : public PlayerPrefsStore {
public:
    SecurePrefsModule(const IJsonService& jsonService, const SecureStoreParams& params);

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    // Present and passing its check, and not the empty text.
    bool HasKey(std::string_view key) const override;

    // Null only when the keys could not be derived; the store then holds nothing.
    const SecureCodec* codec() const { return m_Codec.get(); }

protected:
    std::string PreferenceName(std::string_view key) const override;

private:
    std::string ReadEntry(std::string_view key) const;
    void WriteEntry(std::string_view key, std::string_view text);

    std::shared_ptr<const SecureCodec> m_Codec;
};

}  // namespace Zorvo
