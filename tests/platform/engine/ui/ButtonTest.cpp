/*
 * Checks that a button's state decides both whether its click handlers run and how its target
 * graphic is tinted, and that an aspect-ratio fitter sizes its rectangle. The button tests start
 * from a canvas holding one object with an image and a button, change a flag on the button, a
 * group or the object, then read back the click result and the effective colour. Those reads
 * follow the change directly, with no frame stepped in between. The fitter tests build their own
 * runtimes and compare screen rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RatioFitter.h"
#include "tests/platform/engine/ui/RectLayoutSupport.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

namespace {

// GoogleTest builds a new fixture for each test, so listeners and flags do not carry over. The raw
// pointers refer to objects living in rt and own nothing.
class ButtonModel : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreen(rt, 1000, 2000);
        canvas = &MakeCanvas(rt);
        go = &UiChild(*canvas->gameObject(), "undo");
        image = &go->AddComponent<Image>();
        // Unequal channels make a tint that replaces the colour, or mixes up channels, differ from
        // one that multiplies it.
        image->color = {1, 0.5f, 0.25f, 1};
        button = &go->AddComponent<Button>();
    }
    Runtime rt;
    Canvas* canvas = nullptr;
    GameObject* go = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
};

Color Times(Color a, Color b) { return Multiply(a, b); }

}  // namespace

TEST_F(ButtonModel, NotInteractableRunsNothingAndGreysItsTarget) {
    int runs = 0;
    button->onClick.AddListener([&] { ++runs; });
    EXPECT_EQ(button->targetGraphic(), image);  // its own graphic by default
    EXPECT_EQ(image->EffectiveColor(), image->color);

    button->interactable = false;
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(image->EffectiveColor(), Times(image->color, button->colors.disabledColor));

    button->interactable = true;
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(image->EffectiveColor(), image->color);

    // A group above decides as well, and greys the look the same way.
    CanvasGroup& group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the canvas object, above the button. The button's own flag is true again
    // here, so the refusal can come only from the group.
    group.interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(image->EffectiveColor(), Times(image->color, button->colors.disabledColor));

    // An inactive button is not pressed by code either.
    group.interactable = true;
    // The group is switched back on first, leaving inactivity as the one reason to refuse. The
    // count stays at 1 from the single accepted click.
    go->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonModel, TargetGraphicCanBeAnotherObjectAndMovesItsTint) {
    GameObject& icon = UiChild(*go, "icon");
    Image& iconImage = icon.AddComponent<Image>();
    button->SetTargetGraphic(&iconImage);
    button->interactable = false;
    EXPECT_EQ(image->EffectiveColor(), image->color);
    // The icon keeps its default white, so the product of colour and tint is the disabled colour
    // itself.
    EXPECT_EQ(iconImage.EffectiveColor(), button->colors.disabledColor);
    EXPECT_EQ(iconImage.tintSource(), button);
    EXPECT_EQ(image->tintSource(), nullptr);
    // The button is still not interactable, yet without a transition the tint is neutral.
    button->transition = Button::Transition::None;
    EXPECT_EQ(iconImage.EffectiveColor(), Color::white());
}

TEST_F(ButtonModel, GroupAlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    // Alphas multiply: 0.8 x 0.5 from the canvas group gives 0.4, and another 0.5 from the
    // object's own group gives 0.2. Once that group ignores its parents the canvas factor drops
    // out, so 0.8 x 0.5 is 0.4 again.
    image->color = {1, 1, 1, 0.8f};
    canvas->gameObject()->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.4f);
    CanvasGroup& own = go->AddComponent<CanvasGroup>();
    own.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.2f);
    own.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.4f);
    own.SetAlpha(1.7f);  // an overshooting tween
    EXPECT_FLOAT_EQ(own.alpha(), 1);
    // NaN fails the comparisons of an ordinary clamp, so it needs its own case; the alpha must
    // still read 1.
    own.SetAlpha(std::nanf(""));
    EXPECT_FLOAT_EQ(own.alpha(), 1);
}

TEST_F(ButtonModel, HandlersRunAsTheyWereWhenTheClickBegan) {
    std::vector<std::string> calls;
    // The hide-on-click pattern: the first handler hides the button, the action still runs.
    button->onClick.AddListener([&] {
        calls.push_back("hide");
        go->SetActive(false);
    });
    int late = 0;
    button->onClick.AddListener([&] {
        calls.push_back("action");
        // Adding to the list from inside a running handler must neither upset the loop nor make
        // the new listener part of this click, so late stays 0.
        button->onClick.AddListener([&] { ++late; });
    });
    // Whether the click is accepted is settled before the handlers run, so it still returns true
    // after the first one hides the object.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "action"}));
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(button->Click());  // hidden now

    // The object must be active again or the clicks below would be refused whatever the listeners
    // are. The clearing also drops the listener added during the first click.
    go->SetActive(true);
    button->onClick.RemoveAllListeners();
    int id = button->onClick.AddListener([&] { calls.push_back("replaced"); });
    // A null handler gets id 0 and is not stored, so the count stays at one.
    EXPECT_EQ(button->onClick.AddListener(nullptr), 0);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    button->Click();
    button->onClick.RemoveListener(id);
    button->Click();
    EXPECT_EQ(calls.back(), "replaced");
    // "hide", "action" and one "replaced" make three; the click after the removal adds nothing.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ButtonModel, CopyOfATemplateTintsItsOwnGraphicAndStartsWithoutHandlers) {
    int runs = 0;
    button->onClick.AddListener([&] { ++runs; });
    GameObject& copy = rt.Instantiate(*go, canvas->gameObject());
    Button* copyButton = copy.GetComponent<Button>();
    Image* copyImage = copy.GetComponent<Image>();
    ASSERT_NE(copyButton, nullptr);
    // References inside the copied object must point into the copy. If the copy kept the
    // template's image, disabling one button would grey the other.
    EXPECT_EQ(copyButton->targetGraphic(), copyImage);
    EXPECT_EQ(copyImage->tintSource(), copyButton);
    EXPECT_EQ(image->tintSource(), button);
    EXPECT_EQ(copyButton->onClick.listenerCount(), 0u);
    copyButton->interactable = false;
    EXPECT_EQ(image->EffectiveColor(), image->color);
    EXPECT_EQ(copyImage->EffectiveColor(), Times(copyImage->color, button->colors.disabledColor));
    ExpectRect(RectTransform::Of(copy)->ScreenRect(), RectTransform::Of(*go)->ScreenRect(), "copy in place");
}

TEST(AspectRatioFitterModel, KeepsTheRatioOneWayOrAgainstTheParent) {
    using Mode = AspectRatioFitter::AspectMode;
    // The centre is (500, 1000). Width 400 at ratio 2 gives height 200, so y is 1000 - 100 = 900.
    // Fitting ratio 0.25 uses the full height 2000 and width 500, so x is 250. Enveloping at ratio
    // 1 needs a 2000 square, which overhangs by 500 on each side. The ratio -3 is raised to 0.001,
    // and 100 x 0.001 is a width of 0.1.
    struct Case {
        const char* name;
        Mode mode;
        float ratio;
        Rect screen;
    };
    // The rectangle starts 400 x 100 at the centre of a 1000 x 2000 canvas.
    const Case cases[] = {
        {"none", Mode::None, 2, {300, 950, 400, 100}},
        {"width controls height", Mode::WidthControlsHeight, 2, {300, 900, 400, 200}},
        {"height controls width", Mode::HeightControlsWidth, 0.5f, {475, 950, 50, 100}},
        {"fit, width limits", Mode::FitInParent, 1, {0, 500, 1000, 1000}},
        {"fit, height limits", Mode::FitInParent, 0.25f, {250, 0, 500, 2000}},
        {"envelope", Mode::EnvelopeParent, 1, {-500, 0, 2000, 2000}},
        {"ratio kept positive", Mode::HeightControlsWidth, -3, {499.95f, 950, 0.1f, 100}},
    };
    for (const Case& c : cases) {
        Runtime rt;
        SetScreen(rt, 1000, 2000);
        Canvas& canvas = MakeCanvas(rt);
        GameObject& go =
            UiChild(*canvas.gameObject(), "panel", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 100}, {0, 0}});
        auto& fitter = go.AddComponent<AspectRatioFitter>();
        fitter.SetAspectRatio(c.ratio);
        fitter.SetAspectMode(c.mode);
        ExpectRect(RectTransform::Of(go)->ScreenRect(), c.screen, c.name);
    }
}

TEST(AspectRatioFitterModel, FollowsTheParentAfterEveryFrame) {
    Runtime rt;
    SetScreen(rt, 1000, 2000);
    Canvas& canvas = MakeCanvas(rt);
    GameObject& go = UiChild(*canvas.gameObject(), "panel");
    auto& fitter = go.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(std::nanf(""));  // ignored
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 1);
    ExpectRect(RectTransform::Of(go)->ScreenRect(), {0, 500, 1000, 1000}, "portrait");
    // The limiting side changes from width to height: a 1000 square now fits with (2000 - 1000) /
    // 2 = 500 left on each side.
    SetScreen(rt, 2000, 1000);
    rt.Step(1.0f / 60);
    ExpectRect(RectTransform::Of(go)->ScreenRect(), {500, 0, 1000, 1000}, "landscape");
}
