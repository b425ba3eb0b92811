#pragma once
// One entry of the developer menu and the small types around it. An entry is known by its text:
// adding another with the same text replaces it.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/gui/ImmediateGui.h"

namespace Zorvo {

enum class ShowCheatCodeState : int32_t { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

// Corners that open the menu, as flags.
struct PositionActivate {
    static constexpr int32_t TopLeft = 1;
    static constexpr int32_t TopRight = 2;
    static constexpr int32_t BotLeft = 4;
    static constexpr int32_t BotRight = 8;
};

enum class CheatCodeType : int32_t { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };

enum class CheatCodeExceptionType : int32_t { Exception = 0, OutOfRange = 1, Null = 2 };

struct InputParam {
    std::string label;
    // Shown in the field as text and edited there.
    std::string value;
};

struct DropdownParam {
    int32_t value = 0;  // the selected index
    std::vector<std::string> options;
    bool isShowOption = false;
    engine::Vec2 scrollViewVector;
    engine::gui::Rect dropdownRect;

    // options[value], or empty when the index is outside the options.
    const std::string& selected() const;
};

struct CheatCodeParam {
    using Action = std::function<void(CheatCodeParam& self)>;

    CheatCodeType type = CheatCodeType::Button;
    Action action;
    std::string buttonText;
    std::vector<InputParam> inputParams;
    DropdownParam dropdownParam;
    // Kept for whoever added the entry; the menu never reads it.
    std::vector<std::any> extraParameters;
};

}  // namespace Zorvo
