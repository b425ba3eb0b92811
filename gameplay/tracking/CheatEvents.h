#pragma once
// The developer menu's own events: it was opened, it was unlocked.
#include "gameplay/tracking/AnalyticEvent.h"

namespace Zorvo::TrackingEvent {

class OpenCheat : public AnalyticEvent {
public:
    std::string_view Name() const override { return "open_cheat"; }
};

class UnlockCheat : public AnalyticEvent {
public:
    std::string_view Name() const override { return "unlock_cheat"; }
};

}  // namespace Zorvo::TrackingEvent
