#pragma once
// The settings popup of the in-game screen: a gear button in the top-left corner opens a card with
// the sound switch, the input-buffer switch and a close button. Each switch shows its state in its
// caption ("SOUND: ON") and saves at once (GameSettings).
//
// Usage:   SettingsPopup::Build(screenRoot) while the in-game screen is laid out; nothing else.
// Policy:  the card's backdrop takes every press while it is open, so the board under it gets none;
//          hiding the in-game screen closes it.
// Thread:  main thread.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Zorvo {

class SettingsPopup : public engine::Component {
public:
    ENGINE_CLONEABLE(SettingsPopup)
    static constexpr const char* SOUND_CAPTION = "SOUND";
    static constexpr const char* INPUT_BUFFER_CAPTION = "TAP BUFFER";

    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::ui::Button> btnOpen;
    engine::Ref<engine::ui::Button> btnSound;
    engine::Ref<engine::ui::Button> btnInputBuffer;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Text> txtSound;
    engine::Ref<engine::ui::Text> txtInputBuffer;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"card", &SettingsPopup::card},
                          engine::Field{"btnOpen", &SettingsPopup::btnOpen},
                          engine::Field{"btnSound", &SettingsPopup::btnSound},
                          engine::Field{"btnInputBuffer", &SettingsPopup::btnInputBuffer},
                          engine::Field{"btnClose", &SettingsPopup::btnClose},
                          engine::Field{"txtSound", &SettingsPopup::txtSound},
                          engine::Field{"txtInputBuffer", &SettingsPopup::txtInputBuffer}};
    }

    // The gear button (carrying this component) and the hidden card, under `screenRoot`.
    static SettingsPopup& Build(engine::GameObject& screenRoot);

    void Open();
    void Close();
    bool isOpen() const;
    // "SOUND: ON" / "SOUND: OFF" and the like, from the stored settings.
    void Refresh();
    static std::string Caption(const char* name, bool on);

    void Start() override;
    void OnDisable() override { Close(); }

private:
    bool m_IsWired = false;
};

}  // namespace Zorvo
