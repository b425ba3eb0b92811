#include "ui/game/ScreenLevelLose.h"

#include <string>

#include "gameplay/tracking/LevelEvents.h"
#include "ui/game/GameScreenActions.h"

namespace Zorvo {

void ScreenLevelLose::OnResultClick() {
    TrackingEvent::ClickBtnRetry().Push();
    GameScreenActions::PushClickBtn(PLACEMENT);
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

ScreenLevelLose& ScreenLevelLose::Build(engine::GameObject& parent) {
    using P = GameScreensBuilder::Palette;
    return BuildOn<ScreenLevelLose>(parent, "ScreenLevelLose", "OUT OF SPACE", P::LOSE_TITLE, "BtnRetry", "RETRY",
                                    P::RETRY);
}

}  // namespace Zorvo
