#include "gameplay/play/IPlayScreens.h"

namespace Zorvo {

namespace {
IPlayScreens s_Null;
IPlayScreens* s_Current = nullptr;
}  // namespace

IPlayScreens& IPlayScreens::Current() {
    return s_Current ? *s_Current : s_Null;
}
void IPlayScreens::SetCurrent(IPlayScreens* screens) {
    s_Current = screens;
}
bool IPlayScreens::IsRegistered() {
    return s_Current != nullptr;
}

}  // namespace Zorvo
