#include "gameplay/play/ILevelTracking.h"

#include "platform/engine/ServiceSet.h"

namespace Zorvo {

namespace {
ILevelTracking s_Null;  // holds nothing: the same do-nothing tracker serves every runtime
}  // namespace

ILevelTracking& ILevelTracking::Current() {
    ILevelTracking* current = engine::HeldLink<ILevelTracking>();
    return current ? *current : s_Null;
}
void ILevelTracking::SetCurrent(ILevelTracking* tracking) { engine::HeldLink<ILevelTracking>() = tracking; }
bool ILevelTracking::IsRegistered() { return engine::HeldLink<ILevelTracking>() != nullptr; }

}  // namespace Zorvo
