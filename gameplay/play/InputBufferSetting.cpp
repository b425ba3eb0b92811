/*
 * Reads and writes the switch directly in the preferences, caching nothing here.
 */
#include "gameplay/play/InputBufferSetting.h"

#include "platform/engine/PlayerPrefs.h"

namespace Zorvo::InputBufferSetting {

// A missing key yields 1, so on.
bool IsOn() { return engine::PlayerPrefs::Instance().GetInt(PREF_KEY, 1) != 0; }

void SetOn(bool on) { engine::PlayerPrefs::Instance().SetInt(PREF_KEY, on ? 1 : 0); }

}  // namespace Zorvo::InputBufferSetting
