/*
 * Stores typed values as encrypted text in PlayerPrefs, under names hashed by the codec. Every
 * setter turns its value into text and goes through WriteEntry(), and every getter goes through
 * ReadEntry() and turns the text back. ReadEntry() returns empty text for an absent, damaged or
 * empty entry alike, so the getters have a single case in which to fall back to the default.
 */
#include "core/data/storage/SecurePrefsModule.h"

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zorvo {

using engine::PlayerPrefs;

SecurePrefsModule::SecurePrefsModule(const IJsonService& jsonService, const SecureStoreParams& params)
    : PlayerPrefsStore(jsonService, "SecurePrefsModule"), m_Codec(SecureCodec::For(params)) {}

// Without a codec the plain key is returned, but ReadEntry() and WriteEntry() stop before using
// any name in that state.
std::string SecurePrefsModule::PreferenceName(std::string_view key) const {
    return m_Codec ? m_Codec->PreferenceName(key) : std::string(key);
}

std::string SecurePrefsModule::ReadEntry(std::string_view key) const {
    if (!m_Codec) return {};
    PlayerPrefs& prefs = PlayerPrefs::Instance();
    const std::string name = m_Codec->PreferenceName(key);
    // Log lines carry the readable key, since the hashed name would not tell a reader which entry
    // is meant.
    const std::string entry = "entry \"" + std::string(key) + "\"";
    std::string stored = prefs.GetString(name);
    if (stored.empty()) {
        // An absent entry is simply absent; one stored empty is worth a line.
        if (prefs.KindOf(name) == PlayerPrefs::Kind::String)
            engine::Log::Warning("SecurePrefsModule: " + entry + " is stored empty; read as absent");
        return {};
    }
    SecureCodec::Decoded d = m_Codec->Decode(stored);
    if (d.failure != SecureCodec::Failure::None) {
        KeepUnreadable(key, entry + " " + SecureCodec::Describe(d.failure) + "; read as absent");
        return {};
    }
    if (d.text.empty()) engine::Log::Warning("SecurePrefsModule: " + entry + " holds the empty text; read as absent");
    // The text is a member of d, so a plain return would copy it; the move avoids that.
    return std::move(d.text);
}

// When encryption fails nothing is written, so a value stored earlier under this key stays as it
// was.
void SecurePrefsModule::WriteEntry(std::string_view key, std::string_view text) {
    std::optional<std::string> stored = m_Codec ? m_Codec->Encode(text) : std::nullopt;
    if (!stored) {
        engine::Log::Error("SecurePrefsModule: entry \"" + std::string(key) + "\" could not be encrypted; not written");
        return;
    }
    PlayerPrefs::Instance().SetString(m_Codec->PreferenceName(key), *stored);
}

void SecurePrefsModule::SetInt(std::string_view key, int32_t value) { WriteEntry(key, std::to_string(value)); }
void SecurePrefsModule::SetFloat(std::string_view key, float value) { WriteEntry(key, NumberText::Float(value)); }
void SecurePrefsModule::SetString(std::string_view key, std::string_view value) { WriteEntry(key, value); }

// Text that does not parse as an integer gives the default, just as a missing entry does.
int32_t SecurePrefsModule::GetInt(std::string_view key, int32_t defaultValue) const {
    int32_t v = 0;
    return NumberText::Parse(ReadEntry(key), v) ? v : defaultValue;
}

float SecurePrefsModule::GetFloat(std::string_view key, float defaultValue) const {
    float v = 0;
    return NumberText::Parse(ReadEntry(key), v) ? v : defaultValue;
}

// Storing the empty text and reading it back therefore yields defaultValue, not the empty text.
std::string SecurePrefsModule::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string text = ReadEntry(key);
    return text.empty() ? std::string(defaultValue) : text;
}

// Decrypts and checks the whole entry, so asking about a damaged one also logs and keeps it aside.
bool SecurePrefsModule::HasKey(std::string_view key) const { return !ReadEntry(key).empty(); }

}  // namespace Zorvo
