/*
 * Checks which object a pointer hits, which button that leads to and whether its handler runs.
 * Every test builds a board of overlapping buttons, changes flags, order or groups, then clicks at
 * a fixed pixel and looks at the names the handlers recorded. A raycast picks the topmost graphic
 * that accepts rays, and the click goes up from it to a button. Clicks need an active, enabled
 * event system, whereas the plain raycast does not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/ui/RectLayoutSupport.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

namespace {

// Two overlapping buttons on one canvas: A (x 100..500) and, later and so on top, B (x 300..700),
// both y 900..1100, with a caption over B's right quarter (x 600..700). An event system switches input on.
struct Board {
    Runtime rt;
    std::vector<std::string> clicks;
    Canvas* canvas = nullptr;
    GameObject* eventSystem = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* caption = nullptr;

    // B is added after A, and that sibling order alone puts it on top.
    Board() {
        SetScreen(rt, 1000, 2000);
        eventSystem = &rt.activeScene().CreateRoot("EventSystem");
        eventSystem->AddComponent<EventSystem>();
        canvas = &MakeCanvas(rt);
        a = &AddButton(*canvas->gameObject(), "A", {300, 1000});
        b = &AddButton(*canvas->gameObject(), "B", {500, 1000});
        // Anchors from 0.75 to 1 of B's 400 pixel width, starting at x 300, give 600 to 700. The
        // zero size delta adds nothing to that span.
        caption = &UiChild(*b, "caption", {{.75f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        caption->AddComponent<Text>().text = "B";
    }

    GameObject& AddButton(GameObject& parent, const std::string& name, Vec2 centre) {
        // Both anchors are the canvas's lower-left corner and the pivot is the middle, so the
        // position given is the button's centre in pixels.
        GameObject& go = UiChild(parent, name, {{0, 0}, {0, 0}, {.5f, .5f}, {400, 200}, centre});
        go.AddComponent<Image>();
        // The handler keeps the board's address and its own copy of the name. The board must
        // therefore stay where it was built while its buttons can be clicked.
        go.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        return go;
    }

    // Puts a canvas group on the object's new parent, so it covers the object.
    CanvasGroup& WrapInGroup(GameObject& go) {
        // The holder stretches over the whole old parent, so the object keeps its place on screen
        // when moved below it. Being added last, the holder also keeps a wrapped B above A.
        GameObject& holder = UiChild(*go.parent(), go.name() + "-group", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        go.SetParent(&holder);
        return holder.AddComponent<CanvasGroup>();
    }

    // Old names are cleared first, so the answer belongs to this click alone. The check ties the
    // reported result to what the handlers did; an empty string means none ran.
    std::string ClickAt(Vec2 p) {
        clicks.clear();
        PointerResult r = PointerClick(p);
        EXPECT_EQ(r.clicked, !clicks.empty());
        return clicks.empty() ? "" : clicks.back();
    }
};

constexpr Vec2 OVERLAP{400, 1000};
constexpr Vec2 ONLY_A{200, 1000};

}  // namespace

TEST(PointerClick, GoesToTheTopMostTargetThatIsLeft) {
    // A case names the board change, the point and the expected button, with "" for no click. Some
    // changes let the ray through to A, while others leave B hit but refusing, and then A must not
    // get the click.
    struct Case {
        const char* name;
        std::function<void(Board&)> change;
        Vec2 at;
        const char* clicked;
    };
    const Case cases[] = {
        {"later sibling is on top", [](Board&) {}, OVERLAP, "B"},
        {"uncovered part of the lower one", [](Board&) {}, ONLY_A, "A"},
        {"outside everything", [](Board&) {}, {900, 100}, ""},
        {"a caption passes its click up to its button", [](Board&) {}, {650, 1000}, "B"},
        {"reordered siblings", [](Board& s) { s.b->SetSiblingIndex(0); }, OVERLAP, "A"},
        {"inactive top object", [](Board& s) { s.b->SetActive(false); }, OVERLAP, "A"},
        {"top image not a raycast target", [](Board& s) { s.b->GetComponent<Image>()->raycastTarget = false; }, OVERLAP,
         "A"},
        {"top image disabled", [](Board& s) { s.b->GetComponent<Image>()->SetEnabled(false); }, OVERLAP, "A"},
        {"top popup scaled to nothing",
         [](Board& s) {
             // With no width or height left, B covers no pixel and cannot block A.
             s.b->transform().SetLocalScale({0, 0, 1});
         },
         OVERLAP, "A"},
        {"group above the top one lets rays through", [](Board& s) { s.WrapInGroup(*s.b).blocksRaycasts = false; },
         OVERLAP, "A"},
        {"inner group ignoring a non-blocking parent group blocks again",
         [](Board& s) {
             // The outer group would let rays through to A. The group on B itself ignores it and
             // blocks by default, so B is hit again.
             s.WrapInGroup(*s.b).blocksRaycasts = false;
             s.b->AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         OVERLAP, "B"},
        {"a disabled group has no say",
         [](Board& s) {
             CanvasGroup& g = s.WrapInGroup(*s.b);
             g.blocksRaycasts = false;
             // The group still says not to block rays, but once disabled that setting is not read.
             g.SetEnabled(false);
         },
         OVERLAP, "B"},
        {"greyed top button swallows the click", [](Board& s) { s.b->GetComponent<Button>()->interactable = false; },
         OVERLAP, ""},
        {"non-interactable group swallows the click", [](Board& s) { s.WrapInGroup(*s.b).interactable = false; },
         OVERLAP, ""},
        {"fully faded but blocking group still catches the click", [](Board& s) { s.WrapInGroup(*s.b).SetAlpha(0); },
         OVERLAP, "B"},
        {"event system disabled", [](Board& s) { s.eventSystem->GetComponent<EventSystem>()->SetEnabled(false); },
         OVERLAP, ""},
        {"event system object inactive", [](Board& s) { s.eventSystem->SetActive(false); }, ONLY_A, ""},
        {"canvas disabled", [](Board& s) { s.canvas->SetEnabled(false); }, ONLY_A, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new board, so one change cannot affect the next.
        Board s;
        c.change(s);
        EXPECT_EQ(s.ClickAt(c.at), c.clicked) << c.name;
    }
}

TEST(PointerClick, HigherSortingOrderCanvasIsOnTopWhateverItsPlaceInTheScene) {
    Board s;
    Canvas& popup = MakeCanvas(s.rt, "popup");
    s.AddButton(*popup.gameObject(), "P", {400, 1000});
    EXPECT_EQ(s.ClickAt(OVERLAP), "P");  // equal order: the later canvas
    // Order -1 is below the board canvas's default 0, so B wins; lowering that canvas to -2 puts
    // the popup on top again.
    popup.sortingOrder = -1;
    EXPECT_EQ(s.ClickAt(OVERLAP), "B");
    s.canvas->sortingOrder = -2;
    EXPECT_EQ(s.ClickAt(OVERLAP), "P");
}

TEST(PointerClick, ResultNamesTheHitAndItsButtonEvenWhenNothingRuns) {
    Board s;
    s.b->GetComponent<Button>()->interactable = false;
    PointerResult r = PointerClick({650, 1000});
    // The hit is the caption under the pointer, while the button is the one found above it. Both
    // are reported even though the disabled button refuses the click.
    EXPECT_EQ(r.hit, s.caption);
    EXPECT_EQ(r.button, s.b->GetComponent<Button>());
    EXPECT_FALSE(r.clicked);
    EXPECT_TRUE(IsPointerOverUI({650, 1000}));
    EXPECT_FALSE(IsPointerOverUI({900, 100}));

    std::vector<RaycastResult> hits;
    // At x 400 the caption, which starts at 600, is not involved. That leaves the two buttons,
    // topmost first.
    RaycastAll(OVERLAP, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, s.b);
    EXPECT_EQ(hits[1].gameObject, s.a);

    s.eventSystem->SetActive(false);
    EXPECT_FALSE(IsPointerOverUI({650, 1000}));
    EXPECT_EQ(PointerClick(OVERLAP).hit, nullptr);
}

TEST(PointerClick, NoEventSystemMeansNoUiInput) {
    Board s;
    // The object is destroyed at once, so the board's eventSystem pointer must not be used after
    // this.
    s.rt.DestroyImmediate(s.eventSystem);
    EXPECT_EQ(s.ClickAt(ONLY_A), "");
    EXPECT_TRUE(RaycastTop(ONLY_A));  // the geometry is still there for tools
}

TEST(PointerClick, PressAndReleaseMustMeetOnTheSameButton) {
    Board s;
    Button& b = *s.b->GetComponent<Button>();
    Image& look = *s.b->GetComponent<Image>();

    PointerDown(OVERLAP);
    EXPECT_TRUE(b.isPressed());
    // The image's own colour is white, so the tint shows unchanged.
    EXPECT_EQ(look.EffectiveColor(), b.colors.pressedColor);
    // A release over another button clicks neither of them, and it still ends the press on B.
    PointerResult r = PointerUp(ONLY_A);  // slid off onto A
    EXPECT_FALSE(r.clicked);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(look.EffectiveColor(), Color::white());

    PointerDown(OVERLAP);
    EXPECT_TRUE(PointerUp({650, 1000}).clicked);  // released over its caption: still B
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"B"}));

    // Input switched off mid-press drops the press.
    PointerDown(OVERLAP);
    s.eventSystem->GetComponent<EventSystem>()->SetEnabled(false);
    EXPECT_FALSE(b.isPressed());
    // Input is back on before the release, so the missing click can only mean that the press was
    // forgotten.
    s.eventSystem->GetComponent<EventSystem>()->SetEnabled(true);
    EXPECT_FALSE(PointerUp(OVERLAP).clicked);
}
