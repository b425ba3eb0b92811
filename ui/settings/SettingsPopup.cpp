/*
 * Lays out the settings card and its gear button, and connects the buttons to the stored settings.
 * Build creates the objects and fills in the references, and Start adds the click handlers. A
 * switch reads its setting, stores the opposite and calls Refresh, so the captions are taken from
 * GameSettings and the popup keeps no copy of the values.
 */
#include "ui/settings/SettingsPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/settings/GameSettings.h"

namespace Zorvo {

using B = GameScreensBuilder;
using P = GameScreensBuilder::Palette;

SettingsPopup& SettingsPopup::Build(engine::GameObject& screenRoot) {
    engine::ui::Button& gear = B::LabelledButton(screenRoot, "BtnSettings", {0, 1}, {60, -64}, {84, 84}, P::RESTART, "",
                                                 0, B::SPRITE_SETTINGS);
    engine::GameObject& root = B::Stretch(screenRoot, "SettingsCard");
    B::AddImage(B::Stretch(root, "Backdrop"), P::BACKDROP, {}, true);
    engine::GameObject& panel = B::Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, {440, 420});
    B::AddImage(panel, P::PANEL, B::SPRITE_ROUNDED, true);
    B::AddText(B::Rect(panel, "TxtTitle", {0.5f, 1}, {0, -60}, {400, 64}), "SETTINGS", 40, P::TEXT_DARK);
    // The rows share the panel's top centre as anchor, so y is negative going down: -160, -260 and
    // -360 are 100 apart, which leaves 20 between buttons 80 high. The blank caption is replaced
    // later, by Refresh for the switches and below for the close button.
    auto row = [&panel](const char* name, float y, engine::Color color) -> engine::ui::Button& {
        return B::LabelledButton(panel, name, {0.5f, 1}, {0, y}, {340, 80}, color, " ", 30);
    };
    engine::ui::Button& sound = row("BtnSound", -160, P::RESTART);
    engine::ui::Button& buffer = row("BtnInputBuffer", -260, P::RESTART);
    engine::ui::Button& close = row("BtnClose", -360, P::RETRY);
    root.SetActive(false);

    // The component sits on the gear, outside the card, so deactivating the card does not disable
    // the component that has to open it again.
    SettingsPopup& popup = gear.gameObject()->AddComponent<SettingsPopup>();
    popup.card = &root;
    popup.btnOpen = &gear;
    popup.btnSound = &sound;
    popup.btnInputBuffer = &buffer;
    popup.btnClose = &close;
    // The card is already inactive here, so the search must include inactive objects.
    popup.txtSound = sound.GetComponentInChildren<engine::ui::Text>(true);
    popup.txtInputBuffer = buffer.GetComponentInChildren<engine::ui::Text>(true);
    if (auto* text = close.GetComponentInChildren<engine::ui::Text>(true)) text->text = "CLOSE";
    return popup;
}

std::string SettingsPopup::Caption(const char* name, bool on) { return std::string(name) + (on ? ": ON" : ": OFF"); }

void SettingsPopup::Refresh() {
    if (txtSound) txtSound->text = Caption(SOUND_CAPTION, GameSettings::SoundOn());
    if (txtInputBuffer) txtInputBuffer->text = Caption(INPUT_BUFFER_CAPTION, GameSettings::InputBufferOn());
}

void SettingsPopup::Open() {
    if (!card) return;
    // Refreshed before the card is activated, so it appears with the current settings.
    Refresh();
    card->SetActive(true);
}

void SettingsPopup::Close() {
    if (card) card->SetActive(false);
}

bool SettingsPopup::isOpen() const { return card && card->activeSelf(); }

void SettingsPopup::Start() {
    // With the handlers added twice, one press would flip a switch from ON to OFF and back to ON.
    if (m_IsWired) return;
    m_IsWired = true;
    engine::Ref<SettingsPopup> self(this);
    // The actions capture nothing, so they convert to plain function pointers and receive the
    // popup as an argument. The listener checks its reference first and does nothing once the
    // popup is gone.
    auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (*act)(SettingsPopup&)) {
        if (button)
            button->onClick.AddListener([self, act] {
                if (SettingsPopup* popup = self.get()) act(*popup);
            });
    };
    bind(btnOpen, [](SettingsPopup& p) { p.isOpen() ? p.Close() : p.Open(); });
    bind(btnClose, [](SettingsPopup& p) { p.Close(); });
    bind(btnSound, [](SettingsPopup& p) {
        GameSettings::SetSoundOn(!GameSettings::SoundOn());
        p.Refresh();
    });
    bind(btnInputBuffer, [](SettingsPopup& p) {
        GameSettings::SetInputBufferOn(!GameSettings::InputBufferOn());
        p.Refresh();
    });
    Refresh();
}

}  // namespace Zorvo
