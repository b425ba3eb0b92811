#pragma once
// A screen whose main panel scales in and out, over an optional dark panel behind it.
#include <string>

#include "platform/engine/Object.h"
#include "ui/screen/ScreenUI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Zorvo {

class BasePopup : public ScreenUI {
public:
    ZORVO_SCREEN(BasePopup)
    BasePopup() = default;
    ~BasePopup() override = default;

    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::GameObject> blackPanel;
    engine::Ref<engine::GameObject> mainPanel;
    bool isHaveAnim = true;
    bool isShowBlackPanel = true;
    float TWEEN_TIME = 0.3f;

    static constexpr auto CloneFields() {
        return std::tuple{ScreenUI::CloneFields(),
                          engine::Field{"btnClose", &BasePopup::btnClose},
                          engine::Field{"blackPanel", &BasePopup::blackPanel},
                          engine::Field{"mainPanel", &BasePopup::mainPanel},
                          engine::Field{"isHaveAnim", &BasePopup::isHaveAnim},
                          engine::Field{"isShowBlackPanel", &BasePopup::isShowBlackPanel},
                          engine::Field{"TWEEN_TIME", &BasePopup::TWEEN_TIME}};
    }

    // No already-shown check: showing again restarts the scale-in.
    void Show() override;
    void Hide() override;
    virtual void OnHideClick() { Hide(); }

    // "Anim" + the object's instance number.
    std::string TweenID() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Zorvo
