#include "ui/game/ScreenLevelWin.h"

#include <string>

#include "gameplay/tracking/LevelEvents.h"
#include "ui/game/GameScreenActions.h"

namespace Zorvo {

void ScreenLevelWin::OnResultClick() {
    TrackingEvent::ClickBtnNext().Push();
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

ScreenLevelWin& ScreenLevelWin::Build(engine::GameObject& parent) {
    using P = GameScreensBuilder::Palette;
    return BuildOn<ScreenLevelWin>(parent, "ScreenLevelWin", "LEVEL COMPLETE!", P::WIN_TITLE, "BtnNext", "NEXT",
                                   P::NEXT);
}

}  // namespace Zorvo
