#pragma once
// A screen of the UI: shown or hidden through the effects on its object, ranked among the shown
// screens, and told when it gains or loses the focus. Concrete screens are small subclasses that
// start with ZORVO_SCREEN(Type), which registers them in Pool under their own type.
#include <functional>
#include <vector>

#include "core/base/Pool.h"
#include "core/base/TypeKey.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Event.h"
#include "ui/screen/ScreenBehaviour.h"

namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenUI : public ScreenBehaviour {
public:
    ENGINE_CLONEABLE(ScreenUI)
    ScreenUI() = default;
    ~ScreenUI() override = default;

    // --- set in the scene
    // Showing this screen first hides every screen instantly.
    bool isHideAllOtherScreen = false;
    // Hidden with their hide effect when this one is shown.
    std::vector<engine::Ref<ScreenUI>> listHideHaveEffect;
    // Hidden instantly when this one is shown.
    std::vector<engine::Ref<ScreenUI>> listHideNoEffect;
    // Buttons that vanish when pressed and come back when the screen is shown again. Put a button
    // here before SetEvent binds it.
    std::vector<engine::Ref<engine::ui::Button>> listButtonHideOnClick;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"isHideAllOtherScreen", &ScreenUI::isHideAllOtherScreen},
                          engine::Field{"listHideHaveEffect", &ScreenUI::listHideHaveEffect},
                          engine::Field{"listHideNoEffect", &ScreenUI::listHideNoEffect},
                          engine::Field{"listButtonHideOnClick", &ScreenUI::listButtonHideOnClick}};
    }

    // --- notices. onShow is raised when the show transition starts, onShowDone when it ends.
    engine::ui::Event<> onShow, onHide, onShowDone, onHideDone;
    // True when raised by this screen's own Show() or Hide(), false otherwise.
    engine::ui::Event<bool> onHaveFocus, onLostFocus;

    bool IsShow() const { return m_IsShow; }
    bool IsHide() const { return !m_IsShow; }
    // Rank among the shown screens, highest on top; 0 while hidden.
    int ShowOrder() const { return m_ShowOrder; }
    bool IsFocus() const { return m_IsFocus; }
    void SetShowOrder(int showOrder) { m_ShowOrder = showOrder; }

    using _BaseBehaviour::SetActive;
    // Instant show or hide, without effects.
    void SetActive(bool isActive) override;
    // Binds a button; one listed in listButtonHideOnClick also hides itself on the press.
    void SetEvent(engine::ui::Button* button, std::function<void()> action) override;
    // Whether the board should stand still while this screen is shown.
    virtual bool IS_PAUSE_GAME() const { return true; }
    // Registers in Pool under the screen's own type and takes its shown state from its object.
    virtual void LocateScreen() { LocateAs<ScreenUI>(this); }
    virtual void Show();
    virtual void Hide();
    virtual void LostFocus();
    virtual void HaveFocus();
    void ShowButtonHideOnClick();

    // The type this screen registered under in Pool (null before LocateScreen).
    TypeId locatedType() const { return m_LocatedType; }

protected:
    template <class T>
    void LocateAs(T* self) {
        Pool::Set<T>(self);
        LocateUnder(TypeKey<T>());
    }
    // Takes the role of `type` among the screens (what ScreenRegisteredAs finds) and its shown state
    // from its object, without a Pool entry.
    void LocateUnder(TypeId type) {
        m_LocatedType = type;
        m_IsShow = gameObject() && gameObject()->activeSelf();
    }
    void SetShowState(bool isShow) { m_IsShow = m_IsFocus = isShow; }
    void SetFocusState(bool isFocus) { m_IsFocus = isFocus; }

private:
    bool m_IsShow = false;
    bool m_IsFocus = false;
    int m_ShowOrder = 0;
    TypeId m_LocatedType = nullptr;
};

}  // namespace Zorvo

// Opens the body of a concrete screen: cloneable, and registered in Pool under its own type.
#define ZORVO_SCREEN(Type) \
    ENGINE_CLONEABLE(Type) \
    void LocateScreen() override { LocateAs<Type>(this); }
