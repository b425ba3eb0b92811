/*
 * Both calls share one held pointer; neither of them owns or deletes the hub.
 */
#include "core/data/IServicesHub.h"

#include "platform/engine/ServiceSet.h"

namespace Zorvo {

IServicesHub* IServicesHub::Current() { return engine::HeldLink<IServicesHub>(); }
void IServicesHub::SetCurrent(IServicesHub* hub) { engine::HeldLink<IServicesHub>() = hub; }

}  // namespace Zorvo
