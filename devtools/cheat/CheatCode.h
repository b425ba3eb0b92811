#pragma once
// The developer menu: a searchable, scrolling list of entries drawn over the game with the immediate
// GUI, present in every build behind a run of corner taps and the code of the day (or a device on the
// allow-list). Any part of the game adds its entries by text at run time:
//
//   CheatCode* menu = ModuleController::cheatCode();
//   menu->AddCheatCodeButton("Set LEVEL_WIN", [](CheatCodeParam&) { RaiseWin(); });
//   menu->AddCheatCodeButtonWithInput("Set Level", SetLevel, {{"", "12"}});
//   menu->AddCheatCodeFromObject("Game", Pool::GetShared<Game>(), [] { Reapply(); });
//
// Opening (each release of a touch or the primary button, screen W x H from the bottom-left): a
// release in an active corner (left < 0.2 W, right > 0.8 W, bottom < 0.2 H, top > (0.8 - topOffset) H)
// counts; anywhere else restarts the count. The 3rd corner tap in a row opens an unlocked menu, the
// 8th a locked one asks for the code; a corner tap that does not open hides the code input.
// Unlocking lasts for the run. States, listeners and the layout follow CheatCodeLayout.h.
//
// Policy: the code and its seed offset are never logged or shown. An entry's action runs after the
// frame's drawing, so it may change the entries; whatever it throws (a number that does not parse, the
// test exceptions) is one exception line in the log naming the entry, and the menu goes on. While the
// menu shows, the UI's event system is off and every press is the menu's (CapturesPointer).
// Failure: a missing allow-list or seed offset leaves the menu locked, with a log line.
// Thread: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/storage/Fields.h"
#include "devtools/cheat/CheatCodeEntries.h"
#include "devtools/cheat/CheatCodeLayout.h"
#include "devtools/cheat/CheatCodeParam.h"
#include "platform/engine/Object.h"
#include "platform/engine/gui/GuiLayer.h"
#include "platform/engine/ui/Event.h"

namespace Zorvo {

class LogViewer;
class FpsDisplay;

class CheatCode : public engine::gui::GuiBehaviour {
public:
    // Corners counted as "in the corner", as fractions of the screen.
    static constexpr float CORNER = 0.2f;
    // Corner taps in a row that open the menu: unlocked, and locked (asking for the code).
    static constexpr int32_t TAPS_UNLOCKED = 3;
    static constexpr int32_t TAPS_LOCKED = 8;

    CheatCode();
    ~CheatCode() override;

    // --- set in the scene
    int32_t positionActivate = PositionActivate::TopRight | PositionActivate::BotLeft;
    float topOffset = 0;
    engine::Ref<LogViewer> reporter;
    engine::Ref<FpsDisplay> fpsDisplay;
    // The daily code's seed offset; none: no code opens the menu.
    std::optional<int32_t> codeSeedOffset;
    // The "PrebuildData" allow-list; empty: none.
    std::string allowListPath;
    // The hub's advertising id ("" while unknown), and the request for one; unset: none known / asked.
    std::function<std::string()> advertisingId;
    std::function<void()> requestAdvertisingId;

    // --- notices
    engine::ui::Event<> onCheatCodeOpen;
    engine::ui::Event<> onCheatCodeClose;
    engine::ui::Event<ShowCheatCodeState> onCheatCodeStateChange;
    bool haveOpenedCheatCode = false;

    // --- entries
    CheatCodeParam& AddCheatCode(CheatCodeType cheatCodeType, std::string_view buttonText);
    CheatCodeParam& AddCheatCodeButton(std::string_view buttonText, CheatCodeParam::Action onClick);
    CheatCodeParam& AddCheatCodeButtonWithInput(std::string_view buttonText, CheatCodeParam::Action onClick,
                                                std::vector<InputParam> inputParams);
    CheatCodeParam& AddCheatCodeButtonWithDropdown(std::string_view buttonText, CheatCodeParam::Action onClick,
                                                   std::vector<std::string> options, int32_t defaultValue);
    CheatCodeParam* GetCheatCodeParam(std::string_view buttonText) const;
    void RemoveCheatCodeButtonByName(std::string_view buttonText);
    // A field group over the bool, integer, float, double and text members `classObj` describes in its
    // Fields(), in their order (see CheatCodeEntries::AddFieldGroup).
    template <Described T>
    void AddCheatCodeFromObject(std::string_view className, std::shared_ptr<T> classObj,
                                std::function<void()> onChange);
    bool ToggleClassParam(std::string_view className) { return m_entries.ToggleGroup(className); }
    const CheatCodeEntries& entries() const { return m_entries; }
    // What the list shows for the search text now.
    void ShownEntries(std::vector<CheatCodeParam*>& out) const { m_entries.Shown(m_InputSearchString, out); }

    // --- state
    void SetCheatCodeState(ShowCheatCodeState cheatCodeState);
    ShowCheatCodeState showCheatCodeState() const { return m_ShowCheatCodeState; }
    bool isUnlocked() const { return m_HaveInputPassword; }
    int32_t testIndex() const { return m_TestIndex; }
    // A developer's run: unlocked without the code, as in the editor, and shown at the next update
    // (after every start of that frame, so the game's own entries and listeners are in place).
    void OpenForDeveloper();
    // The corner rule for one release, in screen pixels from the bottom-left.
    void OnPointerRelease(engine::Vec2 screenPos);

    // Today's code; empty without a seed offset. Never log or show it.
    std::string GetOTPPassword() const;
    // Unlocks when the allow-list holds the device's advertising id, then shows the menu.
    void GetIDFAList();

    // Marks the game record so nothing saves, deletes every preference and quits.
    void ResetPlayerData();
    // The same, but empties only the saved player record, so the A/B assignments stay.
    void ResetPlayerDataWithoutChangeAb();
    // Switches the UI's event system, when there is one (the game's own buttons stop reacting).
    void ToggleEventSystem(bool toggle);

    // The two text fields, as typed.
    std::string& passwordInput() { return m_PasswordInputEditString; }
    std::string& searchInput() { return m_InputSearchString; }
    // The geometry the menu draws with now (its font size fixed at the first drawing).
    CheatCodeMetrics Metrics() const;

    // --- engine
    void Awake() override;
    void Update() override;
    void OnGUI(engine::gui::IGui& gui) override;
    bool CapturesPointer() const override { return m_ShowCheatCodeState != ShowCheatCodeState::Hide; }

private:
    void AddFieldGroup(std::string_view className, std::shared_ptr<void> owner,
                       std::vector<CheatCodeEntries::Field> fields, std::function<void()> onChange);
    bool IsInActiveCorner(engine::Vec2 screenPos) const;
    void Trigger();
    void CheckPassword();
    void RunAction(const std::shared_ptr<CheatCodeParam>& entry);

    // Drawing (CheatCodeView.cpp).
    void DrawPasswordInput(engine::gui::IGui& gui, const CheatCodeMetrics& m);
    void DrawMenu(engine::gui::IGui& gui, const CheatCodeMetrics& m);
    void DrawEntry(engine::gui::IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY);
    void DrawInputs(engine::gui::IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY);
    void DrawDropdown(engine::gui::IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY);
    void Press(CheatCodeParam& entry);

    ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
    CheatCodeEntries m_entries;
    int32_t m_TestIndex = 0;
    bool m_HaveInputPassword = false;
    bool m_openAtNextUpdate = false;
    engine::Vec2 m_ScrollviewVector2;
    std::string m_PasswordInputEditString;
    std::string m_InputSearchString;
    int m_fontSize = 0;  // 0 until the first drawing
    // Reused from frame to frame.
    std::vector<CheatCodeParam*> m_shown;
    CheatCodeLayout::InputRow m_inputRow;
    std::vector<float> m_labelWidths;
    std::string m_scratch;
    // Pressed while drawing, run after it.
    std::shared_ptr<CheatCodeParam> m_pressed;
};

template <Described T>
void CheatCode::AddCheatCodeFromObject(std::string_view className, std::shared_ptr<T> classObj,
                                       std::function<void()> onChange) {
    if (!classObj) return;
    std::vector<CheatCodeEntries::Field> fields;
    ForEachField(*classObj, [&fields](const char* name, auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (MenuEditable<M>) fields.push_back({name, &member});
    });
    AddFieldGroup(className, std::shared_ptr<void>(classObj), std::move(fields), std::move(onChange));
}

}  // namespace Zorvo
