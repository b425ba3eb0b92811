/*
 * Answers level play's requests by finding screens in the UI group under their type keys, and the
 * confetti in Pool. The group is held by a Ref, so once it is destroyed a lookup gives null and
 * the Undo update does nothing.
 */
#include "ui/screen/PlayScreensLink.h"

#include "core/base/Pool.h"
#include "ui/effect/ConfettiGroup.h"
#include "ui/screen/IScreenInGame.h"
#include "ui/screen/ScreenUI.h"
#include "ui/screen/UIGroup.h"

namespace Zorvo {

PlayScreensLink::PlayScreensLink(UIGroup& group) : m_Group(&group) {}

PlayScreensLink::~PlayScreensLink() {
    // Another link may have registered since, and clearing then would drop that one. IsRegistered
    // is asked first because Current returns a reference and can't report an absent link.
    if (IPlayScreens::IsRegistered() && &IPlayScreens::Current() == this) IPlayScreens::SetCurrent(nullptr);
}

ScreenUI* PlayScreensLink::Screen(PlayScreen which) {
    UIGroup* group = m_Group.get();
    if (!group) return nullptr;
    switch (which) {
        case PlayScreen::InGame: return group->ScreenRegisteredAs(TypeKey<ScreenInGame>());
        case PlayScreen::LevelWin: return group->ScreenRegisteredAs(TypeKey<ScreenLevelWin>());
        case PlayScreen::LevelLose: return group->ScreenRegisteredAs(TypeKey<ScreenLevelLose>());
        case PlayScreen::None:
        case PlayScreen::Other: break;
    }
    return nullptr;
}

void PlayScreensLink::UpdateUndoUsable(int stepCount) {
    // Only on a change of the undo history, never per frame.
    if (auto* inGame = dynamic_cast<IScreenInGame*>(Screen(PlayScreen::InGame))) inGame->UpdateUndoUsable(stepCount);
}

void PlayScreensLink::ShowConfetti() {
    if (ConfettiGroup* confetti = Pool::Get<ConfettiGroup>()) confetti->ShowConfetti();
}

}  // namespace Zorvo
