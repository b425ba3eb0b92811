#pragma once
// A game screen built as a one-button dialog (GameScreensBuilder::BuildDialog): it keeps its button
// through template copies and wires it once, when the engine first starts the screen's object.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/screen/ScreenUI.h"

namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenDialog : public ScreenUI {
public:
    ~ScreenDialog() override = default;

    void Start() override;

protected:
    ScreenDialog() = default;

    // The dialog's button, as the scene set it.
    virtual engine::Ref<engine::ui::Button>& DialogButton() = 0;
    // Called at most once, with the button set.
    virtual void WireButton(engine::ui::Button& button) = 0;

    // The dialog under `parent`, its root carrying a new screen of type T that holds the button.
    template <class T>
    static T& BuildOn(engine::GameObject& parent, std::string name, std::string title, engine::Color titleColor,
                      std::string buttonName, std::string buttonCaption, engine::Color buttonColor) {
        GameScreensBuilder::Dialog d =
            GameScreensBuilder::BuildDialog(parent, std::move(name), std::move(title), titleColor,
                                            std::move(buttonName), std::move(buttonCaption), buttonColor);
        T& screen = d.root->AddComponent<T>();
        static_cast<ScreenDialog&>(screen).SetDialogButton(d.button);
        return screen;
    }

private:
    void SetDialogButton(engine::ui::Button* button);

    bool m_IsWired = false;
};

}  // namespace Zorvo
