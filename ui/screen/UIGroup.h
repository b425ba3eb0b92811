#pragma once
// The screen manager: finds the screens beneath it, shows one on request while hiding those it
// names, ranks the shown ones, and keeps the focus and the level play's game state on the top one.
#include <memory>
#include <vector>

#include "core/base/Pool.h"
#include "core/base/TypeKey.h"
#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Canvas;
class CanvasScaler;
class EventSystem;
class Text;
}  // namespace engine::ui

namespace Zorvo {

class ScreenUI;
class PlayScreensLink;
// The game screens; each registers in Pool under its own type.
class ScreenInGame;
class ScreenLevelWin;
class ScreenLevelLose;
class ScreenShopTest;

class UIGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(UIGroup)
    UIGroup();
    ~UIGroup() override;

    // --- set in the scene
    engine::Ref<engine::ui::Canvas> canvas;
    // Its reference resolution sizes the banner.
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::Ref<engine::ui::EventSystem> eventSystem;
    engine::Ref<engine::ui::Text> textHello;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"canvas", &UIGroup::canvas},
                          engine::Field{"canvasScaler", &UIGroup::canvasScaler},
                          engine::Field{"eventSystem", &UIGroup::eventSystem},
                          engine::Field{"textHello", &UIGroup::textHello}};
    }

    // Registers in Pool and as the level play's link to the screens, then finds and registers every
    // screen beneath it.
    void LocateGroup() override;

    // Every screen on this object or beneath it, inactive ones too, parents before children.
    const std::vector<engine::Ref<ScreenUI>>& ListScreen();

    void ShowScreen(ScreenUI* screen);
    void HideScreen(ScreenUI* screen, bool isUseEffect);
    void HideAllScreens();
    int CountScreenShowing();
    bool IsPauseGame();

    // The game screens by their registered type. The templates resolve where the screen's own header
    // is included; ScreenRegisteredAs works with the type only declared.
    template <class T = Zorvo::ScreenInGame>
    T* ScreenInGame() const {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::ScreenLevelWin>
    T* ScreenLevelWin() const {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::ScreenLevelLose>
    T* ScreenLevelLose() const {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::ScreenShopTest>
    T* ScreenShopTest() const {
        return Pool::Get<T>();
    }
    // The screen of ListScreen that registered under `type`, or null.
    ScreenUI* ScreenRegisteredAs(TypeId type);

    // The screen last reported to the level play as in front.
    ScreenUI* GameState() const { return m_GameState.get(); }

    // Connects the focus bookkeeping to every screen (once).
    void Start() override;

private:
    void WireScreens();
    void OnScreenShow(ScreenUI* screen);
    void OnScreenHideDone();
    void SetGameState(ScreenUI* screen);

    engine::Ref<ScreenUI> m_GameState;
    bool m_IsWired = false;
    std::unique_ptr<PlayScreensLink> m_PlayLink;
};

}  // namespace Zorvo
