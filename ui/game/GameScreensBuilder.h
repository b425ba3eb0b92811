#pragma once
// Assembles the game screens in code: the pieces every screen is made of (rectangles laid out for a
// 540 x 960 portrait canvas, coloured images, texts, labelled buttons, the end-of-level dialog) and
// the whole set of four screens under the UI canvas. Screens start hidden; the screen manager shows
// them on the game's events.
//
// Sprites are named, not loaded: a renderer that knows a name draws its picture, any other draws the
// image's colour as a plain rounded rectangle.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Zorvo {

class ScreenInGame;
class ScreenLevelLose;
class ScreenLevelWin;
class ScreenShopTest;

struct GameScreensBuilder {
    // The canvas size the layouts are authored for, in canvas units.
    static constexpr engine::Vec2 REFERENCE_RESOLUTION{540, 960};

    // Calm casual colours shared by the screens. Every caption reads at a contrast of 3:1 or more
    // against what it stands on (the button colours are dark enough for white, the light ones take
    // the dark text: LabelColorOn).
    struct Palette {
        static constexpr engine::Color TEXT_DARK{0.23f, 0.26f, 0.34f, 1};
        static constexpr engine::Color TEXT_LIGHT{1, 1, 1, 1};
        static constexpr engine::Color RESTART{0.23f, 0.49f, 0.78f, 1};
        static constexpr engine::Color BOOSTER{0.98f, 0.76f, 0.34f, 1};
        static constexpr engine::Color BOOSTER_ICON{0.55f, 0.36f, 0.16f, 1};
        static constexpr engine::Color DISABLED{0.60f, 0.63f, 0.68f, 0.80f};
        static constexpr engine::Color LOCK{0.33f, 0.36f, 0.44f, 1};
        static constexpr engine::Color REWARDED_AD{0.40f, 0.78f, 0.48f, 1};
        static constexpr engine::Color TUTORIAL{1, 0.98f, 0.93f, 0.92f};
        static constexpr engine::Color TEST_BUTTON{0.45f, 0.38f, 0.70f, 1};
        static constexpr engine::Color BACKDROP{0.10f, 0.12f, 0.18f, 0.55f};
        static constexpr engine::Color PANEL{0.99f, 0.97f, 0.92f, 1};
        static constexpr engine::Color NEXT{0.22f, 0.60f, 0.32f, 1};
        static constexpr engine::Color RETRY{0.85f, 0.36f, 0.27f, 1};
        static constexpr engine::Color PURCHASE{0.23f, 0.49f, 0.78f, 1};
        static constexpr engine::Color WIN_TITLE{0.30f, 0.62f, 0.36f, 1};
        static constexpr engine::Color LOSE_TITLE{0.86f, 0.40f, 0.33f, 1};
    };

    // WCAG contrast ratio of two opaque colours (1 to 21).
    static float Contrast(engine::Color a, engine::Color b);
    // The caption colour (TEXT_LIGHT or TEXT_DARK) that stands out more on `background`.
    static engine::Color LabelColorOn(engine::Color background);

    // Sprite names the screens use.
    static constexpr std::string_view SPRITE_ROUNDED = "rounded";
    static constexpr std::string_view SPRITE_RESTART = "icon_restart";
    static constexpr std::string_view SPRITE_UNDO = "icon_undo";
    static constexpr std::string_view SPRITE_SHUFFLE = "icon_shuffle";
    static constexpr std::string_view SPRITE_LOCK = "icon_lock";
    static constexpr std::string_view SPRITE_SETTINGS = "icon_settings";
    static constexpr std::string_view SPRITE_REWARDED_AD = "icon_rewarded_ad";
    static constexpr std::string_view SPRITE_STAR = "icon_star";

    // --- pieces
    // A child rectangle anchored at one point of its parent (0..1 on each axis), its centre `pos`
    // canvas units away from that point.
    static engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                                    engine::Vec2 size);
    // A child rectangle covering its parent.
    static engine::GameObject& Stretch(engine::GameObject& parent, std::string name);
    // An image on an object that already has its rectangle. Decorations let clicks through.
    static engine::ui::Image& AddImage(engine::GameObject& go, engine::Color color, std::string_view sprite = {},
                                       bool catchesClicks = false);
    // A centred, bold text covering its object.
    static engine::ui::Text& AddText(engine::GameObject& go, std::string text, int fontSize, engine::Color color);
    // A coloured button with an optional icon above a caption (or the caption alone, centred).
    static engine::ui::Button& LabelledButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                              engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                                              std::string caption, int fontSize, std::string_view iconSprite = {});

    // A hidden screen object covering its parent: a dim backdrop that keeps taps off the board, a
    // panel with a title, and one button. It fades in when shown.
    struct Dialog {
        engine::GameObject* root = nullptr;
        engine::GameObject* panel = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Button* button = nullptr;
    };
    static Dialog BuildDialog(engine::GameObject& parent, std::string name, std::string title, engine::Color titleColor,
                              std::string buttonName, std::string buttonCaption, engine::Color buttonColor);

    // A hidden screen object covering its parent, with nothing else on it.
    static engine::GameObject& ScreenRoot(engine::GameObject& parent, std::string name);

    // Sizes the canvas for the reference resolution: the whole 540 x 960 area stays visible on any
    // screen shape.
    static void ConfigureScaler(engine::ui::CanvasScaler& scaler);

    // --- the set
    struct Screens {
        ScreenInGame* inGame = nullptr;
        ScreenLevelWin* levelWin = nullptr;
        ScreenLevelLose* levelLose = nullptr;
        ScreenShopTest* shopTest = nullptr;
    };
    // The four screens under `canvas` (the UI group's object or a child of it), in the order the
    // screen manager lists them. The in-game screen hides every other screen when shown, so each new
    // level brings back its restart button; the result screens lie over it.
    static Screens BuildAll(engine::GameObject& canvas);
};

}  // namespace Zorvo
