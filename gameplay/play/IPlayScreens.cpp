#include "gameplay/play/IPlayScreens.h"

#include "platform/engine/ServiceSet.h"

namespace Zorvo {

namespace {
IPlayScreens s_Null;  // holds nothing: the same do-nothing link serves every runtime
}  // namespace

IPlayScreens& IPlayScreens::Current() {
    IPlayScreens* current = engine::HeldLink<IPlayScreens>();
    return current ? *current : s_Null;
}
void IPlayScreens::SetCurrent(IPlayScreens* screens) { engine::HeldLink<IPlayScreens>() = screens; }
bool IPlayScreens::IsRegistered() { return engine::HeldLink<IPlayScreens>() != nullptr; }

}  // namespace Zorvo
