/*
 * Forwards each typed call to the engine's shared preferences object with key and value unchanged.
 * The module holds no values itself, so instances of it see the same data, and the inherited Save
 * flushes that same object.
 */
#include "core/data/storage/PrefsModule.h"

#include "platform/engine/PlayerPrefs.h"

namespace Zorvo {

using engine::PlayerPrefs;

void PrefsModule::SetInt(std::string_view key, int32_t value) { PlayerPrefs::Instance().SetInt(key, value); }
void PrefsModule::SetFloat(std::string_view key, float value) { PlayerPrefs::Instance().SetFloat(key, value); }
void PrefsModule::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::Instance().SetString(key, value);
}

int32_t PrefsModule::GetInt(std::string_view key, int32_t defaultValue) const {
    return PlayerPrefs::Instance().GetInt(key, defaultValue);
}
float PrefsModule::GetFloat(std::string_view key, float defaultValue) const {
    return PlayerPrefs::Instance().GetFloat(key, defaultValue);
}
// GetObject calls this with an empty default, so a missing record and a stored empty string look
// the same to it and both give the caller's default.
std::string PrefsModule::GetString(std::string_view key, std::string_view defaultValue) const {
    return PlayerPrefs::Instance().GetString(key, defaultValue);
}

bool PrefsModule::HasKey(std::string_view key) const { return PlayerPrefs::Instance().HasKey(key); }

}  // namespace Zorvo
