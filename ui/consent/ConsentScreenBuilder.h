#pragma once
// The consent screen's objects, assembled in code: a canvas of its own above every other canvas
// (drawn last, hit first), an opaque backdrop that covers the board and keeps every tap off it, a
// spinner of dots shown while the answer is awaited, and the panel with the question, the privacy
// button and the accept button. Nothing here behaves; the consent controller (services/consent)
// drives these objects.
//
//   ConsentScreenObjects screen = ConsentScreenBuilder::Build(root);
//   controller.canvasConsent = screen.canvas; ...
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Zorvo {

struct ConsentScreenObjects {
    engine::GameObject* canvas = nullptr;   // the screen's canvas object, hidden at first
    engine::GameObject* loading = nullptr;  // the spinner; it turns about its centre
    engine::GameObject* panel = nullptr;    // the question, hidden at first
    engine::ui::Button* privacy = nullptr;
    engine::ui::Button* accept = nullptr;
};

struct ConsentScreenBuilder {
    // Above the game screens, the toast and the ad screen.
    static constexpr int SORTING_ORDER = 1000;
    static constexpr engine::Color BACKDROP{0.17f, 0.20f, 0.29f, 1};
    static constexpr int SPINNER_DOTS = 8;
    static constexpr std::string_view QUESTION_TITLE = "Your privacy";
    static constexpr std::string_view QUESTION_TEXT =
        "Unwind shows ads and counts how it is played to keep the game free. Our partners may use data "
        "from this device for that. Tap ACCEPT to agree, or read how we use your data first.";

    // The screen as a child of `parent`, named "CanvasConsent".
    static ConsentScreenObjects Build(engine::GameObject& parent);
};

}  // namespace Zorvo
