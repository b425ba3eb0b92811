/*
 * Registers the controller under its own type and counts it inactive when it has no game object.
 */
#include "services/iap/RestorePurchaseController.h"

#include "core/base/Controllers.h"
#include "platform/engine/GameObject.h"

namespace Zorvo {

void RestorePurchaseController::LocateController() { Controllers::Add<RestorePurchaseController>(this); }

bool RestorePurchaseController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

}  // namespace Zorvo
