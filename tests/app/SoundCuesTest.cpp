/*
 * Plays a real session on level 5 and checks which sound cues the game asks for, and at what
 * moment. The fixture starts the session, lets the board run for a second and only then hooks in a
 * player that records cues instead of sounding them. The tests then tap rolls, press a button or
 * trigger the end of a level, move the game clock on in steps of 1/60 second, and compare the
 * recorded list with what should have been heard by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/BotChoice.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "core/base/Pool.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/app/RunUnwind.h"
#include "ui/game/ScreenInGame.h"
#include "ui/settings/GameSettings.h"
#include "ui/sound/SoundCues.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct RecordingPlayer : ISoundPlayer {
    std::vector<SoundCue> cues;
    void Play(SoundCue cue) override { cues.push_back(cue); }
    size_t Count(SoundCue cue) const { return static_cast<size_t>(std::count(cues.begin(), cues.end(), cue)); }
};

class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions options{apptest::TempDataDir("sound-cues"), {}, [](engine::GameObject& controllers) {
                                   controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level = 5;
                               }};
        session = GameSession::Start(options);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        play = session->gamePlay();
        // Cues asked for during this second reach no recorder, because the player is set below.
        // Each test therefore begins with an empty list.
        Step(1.0);
        cues = session->runtime().FindObjectOfType<SoundCues>();
        ASSERT_NE(cues, nullptr);
        cues->SetPlayer(&player);
    }
    // Runs even when SetUp stopped at a failed assertion, so both pointers are checked. The player
    // is detached because it is declared after the session and so is destroyed before it.
    void TearDown() override {
        if (cues) cues->SetPlayer(nullptr);
        if (session) session->Stop();
    }
    void Step(double seconds) { session->runtime().StepSeconds(seconds, FRAME); }
    // Taps the bot's choice, then waits until the board takes taps again.
    void TapAndSettle() {
        ToiletRoll* roll = ChooseRoll(*play);
        ASSERT_NE(roll, nullptr);
        ASSERT_TRUE(play->TapRoll(*roll));
        // At most 300 frames, which is 5 seconds of game time, so a lock that never opens cannot
        // hang the test.
        for (int i = 0; i < 300 && play->IsLockClick() && !play->isLevelOver(); ++i) Step(FRAME);
    }
    // Read from the loaded config rather than written as a number, so the timing checks follow a
    // change of the animation length.
    float Flight() const { return Pool::Get<GameConfig>()->animationConfig.durationRotateRoll; }

    std::unique_ptr<GameSession> session;
    GamePlayGroup* play = nullptr;
    SoundCues* cues = nullptr;
    RecordingPlayer player;
};

TEST_F(SoundCuesTest, ATapSoundsAtOnceAndItsPaperLandsOneFlightLater) {
    ToiletRoll* roll = ChooseRoll(*play);
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(play->TapRoll(*roll));
    Step(FRAME);
    EXPECT_EQ(player.cues, std::vector<SoundCue>{SoundCue::Tap});
    // One frame plus half a flight has passed here, too early for a landing. The next step brings
    // the total to a full flight plus three frames, which leaves a margin for frame rounding.
    Step(Flight() * 0.5);
    EXPECT_EQ(player.Count(SoundCue::Land), 0u);
    Step(Flight() * 0.5 + 2 * FRAME);
    EXPECT_EQ(player.cues, (std::vector<SoundCue>{SoundCue::Tap, SoundCue::Land}));
}

TEST_F(SoundCuesTest, ATripleSoundsOnceWhenItLeavesTheTray) {
    for (int taps = 0; taps < 3; ++taps) TapAndSettle();
    Step(1.0);
    // An empty tray proves that the three rolls matched and left, before the cues are counted.
    for (int i = 0; i < play->tray->slotCount(); ++i) ASSERT_FALSE(play->tray->slot(i)->IsOccupied()) << i;
    // The bot gathers one colour first: its third tap completes a triple.
    EXPECT_EQ(player.Count(SoundCue::Tap), 3u);
    EXPECT_EQ(player.Count(SoundCue::Land), 3u);
    EXPECT_EQ(player.Count(SoundCue::Triple), 1u);
}

TEST_F(SoundCuesTest, TheWinAndTheLoseCardsEachSoundOnce) {
    // Ends the level directly instead of clearing the board; three seconds leave the card time to
    // show.
    play->SetFinishPlay();
    Step(3.0);
    EXPECT_EQ(player.Count(SoundCue::Win), 1u);
    EXPECT_EQ(player.Count(SoundCue::Lose), 0u);
}

TEST_F(SoundCuesTest, AButtonSoundsAsItGoesDownAndALossSoundsWhenItsCardShows) {
    auto* screen = Pool::Get<ScreenInGame>();
    ASSERT_NE(screen, nullptr);
    const engine::ui::Rect r = screen->btnRestart->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::ui::PointerDown(centre);
    Step(FRAME);
    // Counted while the pointer is still down, so the cue belongs to the press. The same count
    // after the release shows that letting go adds none.
    EXPECT_EQ(player.Count(SoundCue::Button), 1u);
    Step(0.2);
    engine::ui::PointerUp(centre);
    Step(FRAME);
    EXPECT_EQ(player.Count(SoundCue::Button), 1u) << "once per press";

    EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
    Step(3.0);
    EXPECT_EQ(player.Count(SoundCue::Lose), 1u);
    EXPECT_EQ(player.Count(SoundCue::Win), 0u);
}

TEST_F(SoundCuesTest, WithSoundSwitchedOffNothingPlaysAndSwitchingOnPlaysNothingOld) {
    GameSettings::SetSoundOn(false);
    TapAndSettle();
    EXPECT_TRUE(player.cues.empty());
    GameSettings::SetSoundOn(true);
    // Gives a held-back cue time to come out. The list staying empty shows that muted cues are
    // dropped, not queued.
    Step(1.0);
    EXPECT_TRUE(player.cues.empty());
    TapAndSettle();
    EXPECT_EQ(player.Count(SoundCue::Tap), 1u);
}

}  // namespace
