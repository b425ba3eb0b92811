#include "ui/game/ScreenLevelLose.h"

#include <string>

#include "gameplay/tracking/LevelEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/game/GameScreenActions.h"
#include "ui/game/GameScreensBuilder.h"

namespace Zorvo {

void ScreenLevelLose::RemapReferences(const engine::CloneMap& map) {
    ScreenUI::RemapReferences(map);
    map.Remap(btnRetry);
}

void ScreenLevelLose::Start() {
    if (m_IsWired) return;
    m_IsWired = true;
    engine::Ref<ScreenLevelLose> self(this);
    GameScreenActions::BindOncePerShowing(*this, btnRetry.get(), [self] {
        if (self) self->OnRetryClick();
    });
}

// Acts even while the level play holds input: the level is over.
void ScreenLevelLose::OnRetryClick() {
    TrackingEvent::ClickBtnRetry().Push();
    GameScreenActions::PushClickBtn(PLACEMENT);
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

ScreenLevelLose& ScreenLevelLose::Build(engine::GameObject& parent) {
    using B = GameScreensBuilder;
    B::Dialog d = B::BuildDialog(parent, "ScreenLevelLose", "OUT OF SPACE", B::Palette::LOSE_TITLE, "BtnRetry", "RETRY",
                                 B::Palette::RETRY);
    ScreenLevelLose& screen = d.root->AddComponent<ScreenLevelLose>();
    screen.btnRetry = d.button;
    return screen;
}

}  // namespace Zorvo
