/*
 * Reads and writes the on/off settings as ints, through the hub's DataNormal store when there is a
 * hub and through PlayerPrefs otherwise. The hub is looked up on every call, so the choice follows
 * whether one exists at that moment.
 */
#include "ui/settings/GameSettings.h"

#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zorvo::GameSettings {

namespace {

bool ReadFlag(std::string_view key) {
    if (IServicesHub* hub = IServicesHub::Current()) return hub->DataNormal().GetInt(key, 1) != 0;
    return engine::PlayerPrefs::Instance().GetInt(key, 1) != 0;
}

void WriteFlag(std::string_view key, bool on) {
    if (IServicesHub* hub = IServicesHub::Current()) {
        IDataService& store = hub->DataNormal();
        store.SetInt(key, on ? 1 : 0);
        store.Save();
        // Leaving here keeps the flag from being set and saved a second time through PlayerPrefs.
        return;
    }
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    prefs.SetInt(key, on ? 1 : 0);
    prefs.Save();
}

}  // namespace

bool SoundOn() { return ReadFlag(SOUND_KEY); }
void SetSoundOn(bool on) { WriteFlag(SOUND_KEY, on); }
bool InputBufferOn() { return ReadFlag(INPUT_BUFFER_KEY); }
void SetInputBufferOn(bool on) { WriteFlag(INPUT_BUFFER_KEY, on); }

}  // namespace Zorvo::GameSettings
