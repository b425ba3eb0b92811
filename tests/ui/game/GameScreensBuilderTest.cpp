/*
 * Checks the four game screens as the builder leaves them: registered and hidden, with their parts
 * set, their controls on screen and apart, and the board free to tap. The shared fixture builds
 * the scene, and these tests only inspect or copy the result. InGameParts lists the in-game parts
 * in one fixed order, which lets a copy be compared with the original index by index. IsBeneath
 * then tells which of the two a part belongs to.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Image.h"
#include "tests/ui/game/GameScreensTestSupport.h"

using namespace Zorvo;
using engine::GameObject;

namespace {

class GameScreensLayout : public gamescreenstest::GameScreensTest {
protected:
    // Starts at the object itself, so a root counts as beneath itself. A null object gives false
    // without entering the loop.
    static bool IsBeneath(const GameObject* go, const GameObject* root) {
        for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }
    // The entries taken with get() may come back null for the caller to check, but the texts and
    // buttons are dereferenced here and must already be set.
    static std::vector<const GameObject*> InGameParts(const ScreenInGame& s) {
        return {s.txtLevel->gameObject(),    s.btnRestart->gameObject(),     s.btnUndo->gameObject(),
                s.btnUndoDisabled.get(),     s.groupUndoTxtLock.get(),       s.iconUndoLock.get(),
                s.iconUndoRA.get(),          s.btnShuffle->gameObject(),     s.btnShuffleDisabled.get(),
                s.groupShuffleTxtLock.get(), s.iconShuffleLock.get(),        s.iconShuffleRA.get(),
                s.bgTutorial.get(),          s.btnCreateLevel->gameObject(), s.btnLevelWin->gameObject(),
                s.btnLevelLose->gameObject()};
    }
    static engine::ui::Rect ScreenRectOf(const GameObject* go) {
        return engine::ui::RectTransform::Of(*go)->ScreenRect();
    }
};

}  // namespace

TEST_F(GameScreensLayout, TheFourScreensRegisterHiddenInBuildOrder) {
    UIGroup* ui = Pool::Get<UIGroup>();
    const auto& list = ui->ListScreen();
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].get(), screens.inGame);
    EXPECT_EQ(list[1].get(), screens.levelWin);
    EXPECT_EQ(list[2].get(), screens.levelLose);
    EXPECT_EQ(list[3].get(), screens.shopTest);
    EXPECT_EQ(ui->ScreenLevelWin(), screens.levelWin);
    EXPECT_EQ(ui->ScreenLevelLose(), screens.levelLose);
    // No game has started yet, so even the in-game screen is still hidden.
    for (auto& s : list) EXPECT_TRUE(s->IsHide());
    EXPECT_TRUE(screens.inGame->isHideAllOtherScreen);
}

TEST_F(GameScreensLayout, EveryPartIsSetAndBelongsToItsScreen) {
    for (const GameObject* part : InGameParts(*inGame)) {
        // Must stop the test here, since the next check reads the part's name.
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(IsBeneath(part, inGame->gameObject())) << part->name();
    }
    // Expected to be unset, so it has no place in InGameParts, whose entries must all be non-null.
    EXPECT_EQ(inGame->notitxt.get(), nullptr);
    EXPECT_TRUE(IsBeneath(screens.levelWin->btnNext->gameObject(), screens.levelWin->gameObject()));
    EXPECT_TRUE(IsBeneath(screens.levelLose->btnRetry->gameObject(), screens.levelLose->gameObject()));
    EXPECT_TRUE(IsBeneath(screens.shopTest->btnTestPurchase->gameObject(), screens.shopTest->gameObject()));
}

TEST_F(GameScreensLayout, ControlsFitTheScreenAndKeepApart) {
    // Turned on before the game starts, as the three test buttons are measured along with the
    // player's controls.
    ScreenInGame::SetShowTestButtons(true);
    NewGame(8);
    const engine::ui::Rect screen{0, 0, 1080, 1920};
    // Touching the screen's edge counts as inside. The size check rejects an empty rectangle,
    // which would otherwise pass both this and the overlap test.
    auto inside = [&](const engine::ui::Rect& r) {
        return r.xMin() >= screen.xMin() && r.yMin() >= screen.yMin() && r.xMax() <= screen.xMax() &&
               r.yMax() <= screen.yMax() && r.width > 0 && r.height > 0;
    };
    // The order matters below: index 1 is Undo, whose width is checked by position.
    std::vector<engine::ui::Rect> controls;
    for (auto* b : {inGame->btnRestart.get(), inGame->btnUndo.get(), inGame->btnShuffle.get(),
                    inGame->btnLevelWin.get(), inGame->btnLevelLose.get(), inGame->btnCreateLevel.get()})
        controls.push_back(ScreenRectOf(b->gameObject()));
    controls.push_back(ScreenRectOf(inGame->txtLevel->gameObject()));
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(inside(controls[i])) << i;
        // Starting after i compares each pair once and no control with itself: 21 pairs for the
        // seven.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto& a = controls[i];
            const auto& b = controls[j];
            // Strict comparisons let neighbours share an edge: one ending at x = 200 and another
            // starting there do not overlap.
            const bool overlap =
                a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    }
    // On the 1080 x 1920 screen one canvas unit is two pixels: the booster is 96 units wide.
    EXPECT_FLOAT_EQ(controls[1].width, 192);
    // Each button takes its own tap (Undo once it has a step to take back; greyed out, its look
    // takes the tap).
    play->AddShuffleStep();
    // Compares the button that was hit, so anything lying over its middle shows up as a mismatch.
    for (auto* b : {inGame->btnRestart.get(), inGame->btnUndo.get(), inGame->btnShuffle.get()})
        EXPECT_EQ(Tap(b).button, b);
}

TEST_F(GameScreensLayout, TheInGameScreenLeavesTheBoardTappable) {
    NewGame(1);
    // The middle of the screen (the board) and the tutorial backdrop catch no tap.
    EXPECT_FALSE(engine::ui::IsPointerOverUI({540, 960}));
    // The point comes from the backdrop's own rectangle, so the check follows it if the layout
    // moves.
    EXPECT_FALSE(engine::ui::IsPointerOverUI(ScreenRectOf(inGame->bgTutorial.get()).center()));
}

TEST_F(GameScreensLayout, ATemplateCopyPointsAtItsOwnParts) {
    GameObject& copyGo =
        rt.Instantiate(*inGame->gameObject(), inGame->gameObject()->transform().parent()->gameObject());
    auto* copy = copyGo.GetComponent<ScreenInGame>();
    ASSERT_NE(copy, nullptr);
    std::vector<const GameObject*> original = InGameParts(*inGame);
    std::vector<const GameObject*> parts = InGameParts(*copy);
    for (size_t i = 0; i < parts.size(); ++i) {
        // A reference still aimed at the original would be non-null and carry the right name, so
        // only the walk up to the copy's root exposes it.
        EXPECT_TRUE(IsBeneath(parts[i], &copyGo)) << i;
        // Matching names at the same index catch two references swapped within the copy.
        EXPECT_EQ(parts[i]->name(), original[i]->name());
    }
    // Plain settings must come across too, not just references to parts.
    EXPECT_TRUE(copy->isHideAllOtherScreen);
}
