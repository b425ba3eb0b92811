/*
 * Runs the developer menu as a small state machine fed by pointer releases and drawn through
 * OnGUI. Update passes each release to OnPointerRelease, which counts corner taps until Trigger
 * chooses between the menu and the code input. State changes go through SetCheatCodeState, which
 * keeps the event system and the listeners in step with what is shown. The unlocked flag is shared
 * by the tap count, the code check and the allow-list check, and nothing here clears it. A press
 * made while drawing is only remembered, then run at the end of OnGUI.
 */
#include "devtools/cheat/CheatCode.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "devtools/cheat/CheatCodeBuiltIns.h"
#include "devtools/cheat/DailyCode.h"
#include "devtools/cheat/DeviceAllowList.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/EventSystem.h"

namespace Zorvo {

namespace {

constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";

// Lower case, white space trimmed: how a typed code is compared.
std::string Normalised(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    // For "  Ab1 " first is 2 and the last non-blank is 4, so 3 characters are kept and the result
    // is "ab1".
    std::string s(typed.substr(first, typed.find_last_not_of(" \t\r\n\v\f") - first + 1));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "std::out_of_range" for what a test exception or a parse error is.
std::string TypeName(const std::exception& e) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free, which accepts
    // null. If demangling fails, the raw type name is used.
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    return text;
}

}  // namespace

CheatCode::CheatCode() {
    m_shown.reserve(64);
    m_labelWidths.reserve(8);
}

CheatCode::~CheatCode() = default;

// --- entries

CheatCodeParam& CheatCode::AddCheatCode(CheatCodeType cheatCodeType, std::string_view buttonText) {
    return m_entries.Add(cheatCodeType, buttonText);
}

CheatCodeParam& CheatCode::AddCheatCodeButton(std::string_view buttonText, CheatCodeParam::Action onClick) {
    CheatCodeParam& e = AddCheatCode(CheatCodeType::Button, buttonText);
    e.action = std::move(onClick);
    return e;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithInput(std::string_view buttonText, CheatCodeParam::Action onClick,
                                                       std::vector<InputParam> inputParams) {
    CheatCodeParam& e = AddCheatCode(CheatCodeType::ButtonWithInputText, buttonText);
    e.action = std::move(onClick);
    e.inputParams = std::move(inputParams);
    return e;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithDropdown(std::string_view buttonText, CheatCodeParam::Action onClick,
                                                          std::vector<std::string> options, int32_t defaultValue) {
    CheatCodeParam& e = AddCheatCode(CheatCodeType::ButtonWithDropdown, buttonText);
    e.action = std::move(onClick);
    e.dropdownParam.options = std::move(options);
    e.dropdownParam.value = defaultValue;
    return e;
}

CheatCodeParam* CheatCode::GetCheatCodeParam(std::string_view buttonText) const { return m_entries.Get(buttonText); }

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) { m_entries.Remove(buttonText); }

void CheatCode::AddFieldGroup(std::string_view className, std::shared_ptr<void> owner,
                              std::vector<CheatCodeEntries::Field> fields, std::function<void()> onChange) {
    // The fields hold raw pointers into the object behind `owner`, so the shared pointer travels
    // with them.
    m_entries.AddFieldGroup(className, std::move(owner), std::move(fields), std::move(onChange));
}

// --- state

void CheatCode::SetCheatCodeState(ShowCheatCodeState cheatCodeState) {
    // The old state is needed to tell opening from moving between two visible states: going from
    // code input to menu raises no second open notice. Setting Hide raises the close notice even
    // if the menu was already hidden. The new state is stored before any listener runs, so
    // listeners read the current one.
    const ShowCheatCodeState old = m_ShowCheatCodeState;
    m_ShowCheatCodeState = cheatCodeState;
    onCheatCodeStateChange.Invoke(cheatCodeState);
    if (cheatCodeState == ShowCheatCodeState::Hide) {
        ToggleEventSystem(true);
        onCheatCodeClose.Invoke();
    } else if (old == ShowCheatCodeState::Hide) {
        haveOpenedCheatCode = true;
        ToggleEventSystem(false);
        onCheatCodeOpen.Invoke();
    }
}

void CheatCode::OpenForDeveloper() {
    m_HaveInputPassword = true;
    m_openAtNextUpdate = true;
}

bool CheatCode::IsInActiveCorner(engine::Vec2 p) const {
    // On a 1000 x 500 screen with topOffset 0, left is below 200, right above 800, bottom below
    // 100 and top above 400. A topOffset of 0.1 lowers the top limit to 350, making that band
    // taller.
    const engine::Application& app = engine::Runtime::Current().application();
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    const bool left = p.x < CORNER * w;
    const bool right = p.x > (1 - CORNER) * w;
    const bool bottom = p.y < CORNER * h;
    const bool top = p.y > (1 - CORNER - topOffset) * h;
    auto active = [this](int32_t corner) { return (positionActivate & corner) != 0; };
    return (right && bottom && active(PositionActivate::BotRight)) ||
           (right && top && active(PositionActivate::TopRight)) || (top && left && active(PositionActivate::TopLeft)) ||
           (bottom && left && active(PositionActivate::BotLeft));
}

void CheatCode::OnPointerRelease(engine::Vec2 screenPos) {
    if (!IsInActiveCorner(screenPos)) {
        m_TestIndex = 0;
        return;
    }
    // n is the count before this tap, so the third tap in a row sees 2 and the eighth sees 7.
    const int32_t n = m_TestIndex++;
    const bool unlocked = m_HaveInputPassword || engine::Runtime::Current().application().isEditor;
    // The second test does not ask for the unlock, so a count already past three when the menu is
    // unlocked still opens it at eight.
    if ((n == TAPS_UNLOCKED - 1 && unlocked) || n == TAPS_LOCKED - 1) {
        Trigger();
    } else if (!unlocked) {
        SetCheatCodeState(ShowCheatCodeState::Hide);
    }
}

void CheatCode::Trigger() {
    m_TestIndex = 0;
    // The id is requested before GetIDFAList reads it below; a known id is not requested again.
    if (requestAdvertisingId && (!advertisingId || advertisingId().empty())) requestAdvertisingId();
    if (m_HaveInputPassword || engine::Runtime::Current().application().isEditor) {
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    } else {
        // The code input is set first because GetIDFAList may replace it with the menu at once.
        SetCheatCodeState(ShowCheatCodeState::ShowPasswordInput);
        GetIDFAList();
    }
}

std::string CheatCode::GetOTPPassword() const {
    return codeSeedOffset ? DailyCode::Today(*codeSeedOffset) : std::string();
}

void CheatCode::CheckPassword() {
    const std::string code = GetOTPPassword();
    // Without a seed offset the code is empty and has to be refused here, or an empty input field
    // would match it. Only the typed text is normalised, so the code itself must already be in
    // lower case to match.
    if (code.empty() || Normalised(m_PasswordInputEditString) != code) return;
    m_HaveInputPassword = true;
    m_PasswordInputEditString.clear();
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

void CheatCode::GetIDFAList() {
    if (engine::Runtime::Current().application().isEditor) return;
    if (m_HaveInputPassword) {
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
        return;
    }
    if (allowListPath.empty()) return;
    const std::string id = advertisingId ? advertisingId() : std::string();
    if (!DeviceAllowList::Holds(allowListPath, id)) return;
    m_HaveInputPassword = true;
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

// --- the resets

void CheatCode::ResetPlayerData() {
    // Set before the deletion, so that a save on the way out does not write the old data back.
    Pool::Get<Game>()->isDebugReset = true;
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    prefs.DeleteAll();
    prefs.Save();
    engine::Log::Warning("developer menu: every saved preference deleted; the game quits");
    engine::Runtime::Current().application().Quit();
}

void CheatCode::ResetPlayerDataWithoutChangeAb() {
    Pool::Get<Game>()->isDebugReset = true;
    IServicesHub* hub = IServicesHub::Current();
    // Without a hub nothing is emptied and the game does not quit.
    if (!hub) {
        engine::Log::Error("developer menu: no services hub, so the saved player record was not emptied");
        return;
    }
    hub->DataSecure().SetString(PLAYER_DATA_KEY, "");
    hub->DataSecure().Save();
    engine::Log::Warning("developer menu: the saved player record emptied (A/B tests kept); the game quits");
    engine::Runtime::Current().application().Quit();
}

void CheatCode::ToggleEventSystem(bool toggle) {
    auto* events = engine::Runtime::Current().FindObjectOfType<engine::ui::EventSystem>(/*includeInactive=*/true);
    if (events) events->SetEnabled(toggle);
}

// --- engine

void CheatCode::Awake() { AddBuiltInEntries(*this); }

void CheatCode::Update() {
    if (m_openAtNextUpdate) {
        // Cleared before the state change, so a listener that calls OpenForDeveloper again gets
        // its own opening at the next update.
        m_openAtNextUpdate = false;
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    }
    for (engine::Vec2 at : engine::Input::Current().pointerUps()) OnPointerRelease(at);
}

CheatCodeMetrics CheatCode::Metrics() const {
    const engine::Application& app = engine::Runtime::Current().application();
    // Before the first drawing the size is worked out from the current width but not stored; OnGUI
    // is what fixes it.
    const int fontSize = m_fontSize > 0 ? m_fontSize : CheatCodeMetrics::FontSizeFor(app.screenWidth);
    return CheatCodeMetrics::Of(app.screenWidth, app.screenHeight, topOffset, fontSize);
}

void CheatCode::OnGUI(engine::gui::IGui& gui) {
    if (m_ShowCheatCodeState == ShowCheatCodeState::Hide) return;
    if (m_fontSize == 0)
        m_fontSize = CheatCodeMetrics::FontSizeFor(engine::Runtime::Current().application().screenWidth);
    const CheatCodeMetrics m = Metrics();
    if (m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) {
        DrawPasswordInput(gui, m);
        // Drawing may itself change the state, so it is read again before the typed text is
        // checked. The check runs on each pass, so a matching code opens the menu without a
        // confirming step.
        if (m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) CheckPassword();
    } else {
        DrawMenu(gui, m);
    }
    if (m_pressed) {
        // Moving the pointer to a local empties the member before the action runs, so one press
        // runs once, and keeps the entry alive if the action removes it.
        std::shared_ptr<CheatCodeParam> entry = std::move(m_pressed);
        m_pressed.reset();
        RunAction(entry);
    }
}

void CheatCode::Press(CheatCodeParam& entry) {
    // Held by the list until the action runs, even if something removes it meanwhile.
    for (const auto& e : m_entries.visible())
        if (e.get() == &entry) m_pressed = e;
}

void CheatCode::RunAction(const std::shared_ptr<CheatCodeParam>& entry) {
    // Entries without an action can be pressed to no effect.
    if (!entry->action) return;
    try {
        entry->action(*entry);
    } catch (const std::exception& e) {
        // Catching by reference keeps the thrown type, so a failed std::stoi is logged as
        // std::invalid_argument and not as std::exception.
        engine::Log::Exception("developer menu: \"" + entry->buttonText + "\": " + TypeName(e) + ": " + e.what());
    } catch (...) {
        engine::Log::Exception("developer menu: \"" + entry->buttonText + "\": an unknown exception");
    }
}

}  // namespace Zorvo
