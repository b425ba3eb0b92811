#pragma once
// What level play and the game flow (gameplay/, below the screens) ask of the screens: the in-game,
// win and lose screens, the Undo button's state and the confetti. The screen manager owns one and
// registers it while it lives.
#include "gameplay/play/IPlayScreens.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class UIGroup;

class PlayScreensLink : public IPlayScreens {
public:
    explicit PlayScreensLink(UIGroup& group);
    // Gives up the registration when it is still the registered link.
    ~PlayScreensLink() override;

    // Makes this the registered link.
    void Register() { SetCurrent(this); }

    ScreenUI* Screen(PlayScreen which) override;
    // Through the in-game screen's IScreenInGame.
    void UpdateUndoUsable(int stepCount) override;
    void ShowConfetti() override;

private:
    engine::Ref<UIGroup> m_Group;
};

}  // namespace Zorvo
