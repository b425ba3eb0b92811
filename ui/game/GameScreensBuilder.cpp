/*
 * Building blocks for the game's UI, from single rectangles, images and texts up to labelled
 * buttons and whole dialogs. The larger helpers are composed of the smaller ones, and each adds
 * its objects as children of the given parent and returns a reference or pointers into that tree.
 * Label and icon colors are picked by computed contrast against the button color, so a new button
 * color needs no matching text color. BuildAll then has each screen class build itself on one
 * canvas.
 */
#include "ui/game/GameScreensBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/Ease.h"
#include "ui/game/ScreenInGame.h"
#include "ui/game/ScreenLevelLose.h"
#include "ui/game/ScreenLevelWin.h"
#include "ui/game/ScreenShopTest.h"
#include "ui/screen/EffectUI.h"

namespace Zorvo {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// Undoes the sRGB encoding of a channel in 0 to 1: a straight line near black, a power curve above
// it. Luminance has to be summed from linear values.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

// The WCAG contrast ratio. The lighter color goes on top, so argument order does not matter: equal
// colors give 1, black and white give 1.05 / 0.05 = 21.
float GameScreensBuilder::Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A tie goes to the light text.
Color GameScreensBuilder::LabelColorOn(Color background) {
    return Contrast(Palette::TEXT_LIGHT, background) >= Contrast(Palette::TEXT_DARK, background) ? Palette::TEXT_LIGHT
                                                                                                 : Palette::TEXT_DARK;
}

GameObject& GameScreensBuilder::Rect(GameObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& go = parent.AddChild(std::move(name));
    auto& rect = go.AddComponent<RectTransform>();
    // Both anchors at one point make the size delta the actual size, and the position an offset
    // from that point of the parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return go;
}

GameObject& GameScreensBuilder::Stretch(GameObject& parent, std::string name) {
    GameObject& go = parent.AddChild(std::move(name));
    auto& rect = go.AddComponent<RectTransform>();
    // Anchored to opposite corners, the rectangle follows the parent's size; a zero size delta
    // means no margin.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return go;
}

engine::ui::Image& GameScreensBuilder::AddImage(GameObject& go, Color color, std::string_view sprite,
                                                bool catchesClicks) {
    auto& image = go.AddComponent<engine::ui::Image>();
    image.color = color;
    image.sprite = std::string(sprite);
    image.raycastTarget = catchesClicks;
    return image;
}

engine::ui::Text& GameScreensBuilder::AddText(GameObject& go, std::string text, int fontSize, Color color) {
    auto& t = go.AddComponent<engine::ui::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.fontStyle = engine::ui::FontStyle::Bold;
    t.alignment = engine::ui::TextAnchor::MiddleCenter;
    t.color = color;
    // Text lets clicks through, so a label does not take the tap meant for the button under it.
    t.raycastTarget = false;
    return t;
}

engine::ui::Button& GameScreensBuilder::LabelledButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 pos,
                                                       Vec2 size, Color color, std::string caption, int fontSize,
                                                       std::string_view iconSprite) {
    GameObject& go = Rect(parent, name, anchor, pos, size);
    // The background is the button's click area as well as its target graphic, hence the raycast
    // flag.
    engine::ui::Image& background = AddImage(go, color, SPRITE_ROUNDED, true);
    auto& button = go.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // Read before the caption is moved into the label further down.
    const bool hasCaption = !caption.empty();
    if (!iconSprite.empty()) {
        // Alone the icon fills the middle; with a caption it sits above it.
        const float side = std::min(size.x, size.y) * (hasCaption ? 0.45f : 0.6f);
        GameObject& icon = Rect(go, "Icon", {0.5f, 0.5f}, {0, hasCaption ? size.y * 0.12f : 0}, {side, side});
        // The booster's brown on light buttons, white on dark ones.
        const bool onDark = Contrast(Palette::TEXT_LIGHT, color) >= Contrast(Palette::TEXT_DARK, color);
        AddImage(icon, onDark ? Palette::TEXT_LIGHT : Palette::BOOSTER_ICON, iconSprite);
    }
    if (hasCaption) {
        // Without an icon the label fills the button. With one it gets a strip near the bottom:
        // for a height of 80, 24 high and anchored 16 above the lower edge.
        GameObject& label = iconSprite.empty()
                                ? Stretch(go, "Label")
                                : Rect(go, "Label", {0.5f, 0}, {0, size.y * 0.2f}, {size.x, size.y * 0.3f});
        AddText(label, std::move(caption), fontSize, LabelColorOn(color));
    }
    return button;
}

// The root starts inactive, so a screen stays hidden until something activates it.
GameObject& GameScreensBuilder::ScreenRoot(GameObject& parent, std::string name) {
    GameObject& root = Stretch(parent, std::move(name));
    root.SetActive(false);
    return root;
}

GameScreensBuilder::Dialog GameScreensBuilder::BuildDialog(GameObject& parent, std::string name, std::string title,
                                                           Color titleColor, std::string buttonName,
                                                           std::string buttonCaption, Color buttonColor) {
    Dialog d;
    d.root = &ScreenRoot(parent, std::move(name));
    // Gives the group fade configured below a CanvasGroup on the same object, covering the whole
    // dialog.
    d.root->AddComponent<engine::ui::CanvasGroup>();
    auto& fadeIn = d.root->AddComponent<EffectUI>();
    fadeIn.action = EffectUI::ActionType::SHOW;
    fadeIn.effect = EffectUI::EffectType::GROUP_CANVAS_FADE;
    fadeIn.ease = tween::Ease::OutQuad;
    fadeIn.time = 0.3f;

    // Catches every tap that misses the panel: the finished board must not take them.
    AddImage(Stretch(*d.root, "Backdrop"), Palette::BACKDROP, {}, true);
    d.panel = &Rect(*d.root, "Panel", {0.5f, 0.5f}, {0, 20}, {440, 380});
    // The panel catches clicks too, so a tap beside the button ends here.
    AddImage(*d.panel, Palette::PANEL, SPRITE_ROUNDED, true);
    d.title = &AddText(Rect(*d.panel, "TxtTitle", {0.5f, 1}, {0, -90}, {400, 80}), std::move(title), 40, titleColor);
    d.button = &LabelledButton(*d.panel, std::move(buttonName), {0.5f, 0}, {0, 90}, {300, 96}, buttonColor,
                               std::move(buttonCaption), 32);
    return d;
}

void GameScreensBuilder::ConfigureScaler(engine::ui::CanvasScaler& scaler) {
    scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = REFERENCE_RESOLUTION;
    // Expand enlarges the canvas beyond the reference resolution where the aspect ratio differs,
    // rather than cropping it, so fixed-size layouts still fit.
    scaler.screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Expand;
}

GameScreensBuilder::Screens GameScreensBuilder::BuildAll(GameObject& canvas) {
    Screens s;
    // Creation order is sibling order on the canvas, so a screen built later lies over the earlier
    // ones when both are active.
    s.inGame = &ScreenInGame::Build(canvas);
    s.levelWin = &ScreenLevelWin::Build(canvas);
    s.levelLose = &ScreenLevelLose::Build(canvas);
    s.shopTest = &ScreenShopTest::Build(canvas);
    return s;
}

}  // namespace Zorvo
