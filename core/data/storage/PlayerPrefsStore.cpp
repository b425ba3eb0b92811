/*
 * Passes flushing on to the engine's single preferences object and turns an unreadable value into
 * a kept copy plus one error line.
 */
#include "core/data/storage/PlayerPrefsStore.h"

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zorvo {

bool PlayerPrefsStore::Save() { return engine::PlayerPrefs::Instance().Save(); }

bool PlayerPrefsStore::IsWaitingToSave() const { return engine::PlayerPrefs::Instance().isWaitingToSave(); }

void PlayerPrefsStore::KeepUnreadable(std::string_view key, std::string_view problem) const {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    // The key goes through PreferenceName because a store may file it under another name. An empty
    // result is reported as nothing kept.
    const std::string copy = prefs.KeepAside(PreferenceName(key));
    std::string where = copy.empty() ? "there was nothing to keep aside"
                                     : "its stored value is kept as \"" + copy + "\" in " +
                                           (prefs.path().empty() ? std::string("memory") : "\"" + prefs.path() + "\"");
    engine::Log::Error(std::string(m_StoreName) + ": " + std::string(problem) + "; " + where);
}

}  // namespace Zorvo
