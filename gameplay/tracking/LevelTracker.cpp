/*
 * Each level callback is answered at once: most build a temporary event and push it, and the level
 * property goes straight to the services hub as text. The one piece of state is the optional set
 * of milestone lists, which callers get as a copy.
 */
#include "gameplay/tracking/LevelTracker.h"

#include <string>

#include "core/data/IServicesHub.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "gameplay/tracking/NamedEvents.h"
#include "platform/engine/Log.h"

namespace Zorvo {

LevelTracker::LevelTracker() { ILevelTracking::SetCurrent(this); }

LevelTracker::~LevelTracker() {
    // Only our own registration: a newer tracker keeps its place.
    if (&ILevelTracking::Current() == this) ILevelTracking::SetCurrent(nullptr);
}

bool LevelTracker::GetMilestoneLists(LevelMilestoneLists& out) {
    // `out` is left untouched here, so a caller must go by the return value and not by what `out`
    // holds.
    if (!m_Lists) return false;
    out = *m_Lists;
    return true;
}

void LevelTracker::OnLevelFirstTime() { TrackingEvent::PlayLevelFirstTime().Push(); }

void LevelTracker::OnLevelStart() { TrackingEvent::PlayLevel().Push(); }

void LevelTracker::OnNamedEvent(std::string_view eventName) { TrackingEvent::PushNamed(eventName); }

void LevelTracker::OnLevelProperty(int32_t level) {
    const std::string value = std::to_string(level);
    IServicesHub* hub = IServicesHub::Current();
    // Unlike the events, the property is set on the hub directly, so the case without a hub is
    // handled here.
    if (!hub) {
        engine::Log::Warning("User property " + std::string(USER_PROPERTY_LEVEL) + " = " + value +
                             " dropped: no services hub is running");
        return;
    }
    hub->SetUserProperty(USER_PROPERTY_LEVEL, value);
}

void LevelTracker::OnLevelResult(std::string_view result) {
    TrackingEvent::PrmPlayLevelDetail detail;
    detail.result = std::string(result);
    detail.Push();
}

void LevelTracker::OnGameOver() { TrackingEvent::GameOver().Push(); }

}  // namespace Zorvo
