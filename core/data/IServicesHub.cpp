#include "core/data/IServicesHub.h"

namespace Zorvo {

namespace {
IServicesHub* s_Current = nullptr;
}

IServicesHub* IServicesHub::Current() { return s_Current; }
void IServicesHub::SetCurrent(IServicesHub* hub) { s_Current = hub; }

}  // namespace Zorvo
