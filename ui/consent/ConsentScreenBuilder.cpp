/*
 * Assembles the consent screen as a tree of objects under a given parent and hands back pointers
 * to the parts a controller needs. The canvas and the question panel start inactive while the
 * spinner is left active, so switching on the canvas alone shows the backdrop and the spinner.
 * Layout goes through the shared helpers of GameScreensBuilder, and no click action is bound here.
 */
#include "ui/consent/ConsentScreenBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/game/GameScreensBuilder.h"

namespace Zorvo {

namespace {

using B = GameScreensBuilder;
using P = GameScreensBuilder::Palette;

// A ring of dots fading round the circle against the turn (clockwise), so the bright head leads.
void AddSpinnerDots(engine::GameObject& spinner) {
    constexpr float RADIUS = 34, DOT = 16;
    for (int i = 0; i < ConsentScreenBuilder::SPINNER_DOTS; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / ConsentScreenBuilder::SPINNER_DOTS;
        // Dot 0 sits at the top, (0, 34), and dot 2 at the left, (-34, 0): the minus on the sine
        // makes the numbering run counterclockwise.
        engine::GameObject& dot = B::Rect(spinner, "Dot" + std::to_string(i), {0.5f, 0.5f},
                                          {-RADIUS * std::sin(angle), RADIUS * std::cos(angle)}, {DOT, DOT});
        // Each dot is 0.1 fainter than the one before, from 1 down to 0.3 for the eighth, so the
        // whole ring stays visible.
        const float alpha = 1.0f - 0.8f * static_cast<float>(i) / ConsentScreenBuilder::SPINNER_DOTS;
        B::AddImage(dot, {1, 1, 1, alpha}, "circle");
    }
}

}  // namespace

ConsentScreenObjects ConsentScreenBuilder::Build(engine::GameObject& parent) {
    ConsentScreenObjects s;
    engine::GameObject& canvasObject = parent.AddChild("CanvasConsent");
    // Hidden before anything is added, so the half-built screen does not show.
    canvasObject.SetActive(false);
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    B::ConfigureScaler(canvasObject.AddComponent<engine::ui::CanvasScaler>());
    s.canvas = &canvasObject;

    // Added first so that the spinner and panel, being later siblings, lie over it.
    B::AddImage(B::Stretch(canvasObject, "Backdrop"), BACKDROP, {}, true);

    s.loading = &B::Rect(canvasObject, "Loading", {0.5f, 0.5f}, {0, 0}, {96, 96});
    AddSpinnerDots(*s.loading);

    engine::GameObject& panel = B::Rect(canvasObject, "PanelConsent", {0.5f, 0.5f}, {0, 0}, {460, 560});
    panel.SetActive(false);
    B::AddImage(panel, P::PANEL, B::SPRITE_ROUNDED, true);
    B::AddText(B::Rect(panel, "TxtTitle", {0.5f, 1}, {0, -70}, {400, 60}), std::string(QUESTION_TITLE), 38,
               P::TEXT_DARK);
    engine::ui::Text& question = B::AddText(B::Rect(panel, "TxtQuestion", {0.5f, 1}, {0, -220}, {400, 220}),
                                            std::string(QUESTION_TEXT), 24, P::TEXT_DARK);
    // AddText makes every text bold; the long question is set back to normal weight.
    question.fontStyle = engine::ui::FontStyle::Normal;
    s.privacy =
        &B::LabelledButton(panel, "BtnConsentURL", {0.5f, 0}, {0, 180}, {340, 72}, P::RESTART, "PRIVACY POLICY", 26);
    s.accept = &B::LabelledButton(panel, "BtnAccept", {0.5f, 0}, {0, 80}, {340, 84}, P::NEXT, "ACCEPT", 32);
    s.panel = &panel;
    return s;
}

}  // namespace Zorvo
