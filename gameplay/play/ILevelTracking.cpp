#include "gameplay/play/ILevelTracking.h"

namespace Zorvo {

namespace {
ILevelTracking s_Null;
ILevelTracking* s_Current = nullptr;
}  // namespace

ILevelTracking& ILevelTracking::Current() {
    return s_Current ? *s_Current : s_Null;
}
void ILevelTracking::SetCurrent(ILevelTracking* tracking) {
    s_Current = tracking;
}
bool ILevelTracking::IsRegistered() {
    return s_Current != nullptr;
}

}  // namespace Zorvo
