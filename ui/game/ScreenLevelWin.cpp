#include "ui/game/ScreenLevelWin.h"

#include <string>

#include "gameplay/tracking/LevelEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/game/GameScreenActions.h"
#include "ui/game/GameScreensBuilder.h"

namespace Zorvo {

void ScreenLevelWin::RemapReferences(const engine::CloneMap& map) {
    ScreenUI::RemapReferences(map);
    map.Remap(btnNext);
}

void ScreenLevelWin::Start() {
    if (m_IsWired) return;
    m_IsWired = true;
    engine::Ref<ScreenLevelWin> self(this);
    GameScreenActions::BindOncePerShowing(*this, btnNext.get(), [self] {
        if (self) self->OnNextClick();
    });
}

// Acts even while the level play holds input: the level is over.
void ScreenLevelWin::OnNextClick() {
    TrackingEvent::ClickBtnNext().Push();
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

ScreenLevelWin& ScreenLevelWin::Build(engine::GameObject& parent) {
    using B = GameScreensBuilder;
    B::Dialog d = B::BuildDialog(parent, "ScreenLevelWin", "LEVEL COMPLETE!", B::Palette::WIN_TITLE, "BtnNext", "NEXT",
                                 B::Palette::NEXT);
    ScreenLevelWin& screen = d.root->AddComponent<ScreenLevelWin>();
    screen.btnNext = d.button;
    return screen;
}

}  // namespace Zorvo
