/*
 * Works the settings card of a running session by clicking where its buttons stand on screen, then
 * compares the labels, GameSettings and the stored numbers. Begin and End bracket one session; the
 * data folder is emptied once per test, so a second Begin reads what the first session saved. The
 * last test does without a session and writes the store directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/RunUnwind.h"
#include "ui/settings/GameSettings.h"
#include "ui/settings/SettingsPopup.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class SettingsPopupTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = apptest::TempDataDir("settings-popup"); }
    void Begin() {
        session = GameSession::Start(SessionOptions{dataDir, {}, {}});
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        // The size is set before this last second of frames, so about 60 of them run at 540 by 960
        // before a test reads a button's rectangle.
        session->runtime().application().screenWidth = 540;
        session->runtime().application().screenHeight = 960;
        session->runtime().StepSeconds(1.0, FRAME);
        popup = session->runtime().FindObjectOfType<SettingsPopup>();
        ASSERT_NE(popup, nullptr);
    }
    void End() {
        session->Stop();
        session.reset();
    }
    // A press and release on the button's centre, through the UI's own pointer path.
    void Click(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        const engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::ui::PointerResult result = engine::ui::PointerClick({r.x + r.width / 2, r.y + r.height / 2});
        EXPECT_TRUE(result.clicked) << button->gameObject()->name();
        session->runtime().StepSeconds(2 * FRAME, FRAME);
    }

    std::string dataDir;
    std::unique_ptr<GameSession> session;
    // Points into the current session without owning it, so it is stale between End and the next
    // Begin, which looks it up again.
    SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, TheGearOpensTheCardWhoseSwitchesShowAndSaveTheirState) {
    Begin();
    EXPECT_FALSE(popup->isOpen());
    Click(popup->btnOpen);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->txtSound->text, "SOUND: ON");
    EXPECT_EQ(popup->txtInputBuffer->text, "TAP BUFFER: ON");
    // The open card covers the board: a press in the middle of the screen is the card's.
    EXPECT_TRUE(engine::ui::IsPointerOverUI({270, 480}));

    Click(popup->btnSound);
    Click(popup->btnInputBuffer);
    EXPECT_EQ(popup->txtSound->text, "SOUND: OFF");
    EXPECT_EQ(popup->txtInputBuffer->text, "TAP BUFFER: OFF");
    EXPECT_FALSE(GameSettings::SoundOn());
    EXPECT_FALSE(GameSettings::InputBufferOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(GameSettings::INPUT_BUFFER_KEY, -1), 0);
    Click(popup->btnClose);
    EXPECT_FALSE(popup->isOpen());
    End();

    // Kept in the data folder for the next start.
    Begin();
    // Read before anything is clicked in this session, so the values can only come from what the
    // first one saved.
    EXPECT_FALSE(GameSettings::SoundOn());
    EXPECT_FALSE(GameSettings::InputBufferOn());
    Click(popup->btnOpen);
    Click(popup->btnSound);
    EXPECT_TRUE(GameSettings::SoundOn());
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(GameSettings::SOUND_KEY, -1), 1);
    End();
}

TEST(GameSettings, AFreshStoreHasBothSwitchesOnAndAnyNonZeroReadsOn) {
    engine::Runtime rt;
    EXPECT_TRUE(GameSettings::SoundOn());
    EXPECT_TRUE(GameSettings::InputBufferOn());
    // A click stores 1 for on, as the test above checks; 7 shows that reading does not depend on
    // that exact number.
    engine::PlayerPrefs::Instance().SetInt(GameSettings::SOUND_KEY, 7);
    EXPECT_TRUE(GameSettings::SoundOn());
    engine::PlayerPrefs::Instance().SetInt(GameSettings::SOUND_KEY, 0);
    EXPECT_FALSE(GameSettings::SoundOn());
}

}  // namespace
