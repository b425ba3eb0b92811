/*
 * Registers the controller under its own type, reports its object's active flag and logs the
 * "none" event.
 */
#include "core/templates/_EmptyController.h"

#include "core/base/Controllers.h"
#include "core/event/EventList.h"
#include "platform/engine/Log.h"

namespace Zorvo {

void _EmptyController::LocateController() { Controllers::Add<_EmptyController>(this); }

// The object is tested first, so a controller without one answers false.
bool _EmptyController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void _EmptyController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::NONE) engine::Log::Info("event none");
}

}  // namespace Zorvo
