#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "core/base/Pool.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/backend/Image.h"
#include "platform/backend/Offscreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/RunUnwind.h"
#include "ui/game/ScreenInGame.h"
#include "ui/game/ScreenLevelLose.h"
#include "ui/game/ScreenLevelWin.h"
#include "ui/settings/SettingsPopup.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float MIN_CONTRAST = 3.0f;
// Undo is unlocked here and, before any move, greyed out; Shuffle is unlocked and usable.
constexpr int LEVEL = 30;

float Linear(uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::backend::Rgba px) {
    return 0.2126f * Linear(px.r) + 0.7152f * Linear(px.g) + 0.0722f * Linear(px.b);
}

// The drawn contrast of a caption: inside its box, what most pixels show is what the text stands
// on, and the pixel farthest from it in luminance is the text itself.
float DrawnContrast(const engine::backend::RgbaImage& image, engine::ui::Text& text) {
    const engine::ui::Rect r = text.gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    std::vector<float> lum;
    for (float y = r.y + 2; y < r.y + r.height - 2; y += 1)
        for (float x = r.x + 2; x < r.x + r.width - 2; x += 1) lum.push_back(Luminance(image.AtScreen({x, y})));
    if (lum.empty()) return 0;
    std::vector<float> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float ground = sorted[sorted.size() / 2];
    float ink = ground;
    for (float l : lum)
        if (std::fabs(l - ground) > std::fabs(ink - ground)) ink = l;
    return (std::max(ink, ground) + 0.05f) / (std::min(ink, ground) + 0.05f);
}

engine::ui::Text& CaptionOf(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::Text* text = button->GetComponentInChildren<engine::ui::Text>(true);
    EXPECT_NE(text, nullptr);
    return *text;
}

class ContrastPixels : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions options{apptest::TempDataDir("contrast"), {}, [](engine::GameObject& controllers) {
                                   controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level = LEVEL;
                               }};
        session = GameSession::Start(options);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        session->runtime().application().screenWidth = 540;
        session->runtime().application().screenHeight = 960;
        Step(1.0);
        inGame = Pool::Get<ScreenInGame>();
        ASSERT_NE(inGame, nullptr);
    }
    void Step(double seconds) { session->runtime().StepSeconds(seconds, FRAME); }
    engine::backend::RgbaImage Draw() {
        engine::backend::RgbaImage image;
        EXPECT_TRUE(engine::backend::RenderToPixels(session->runtime(), 540, 960, image));
        return image;
    }
    void ExpectReadable(const engine::backend::RgbaImage& image, engine::ui::Text& text, const char* what) {
        ASSERT_TRUE(text.gameObject()->activeInHierarchy()) << what;
        const float contrast = DrawnContrast(image, text);
        EXPECT_GE(contrast, MIN_CONTRAST) << what << " \"" << text.text << "\"";
    }

    std::unique_ptr<GameSession> session;
    ScreenInGame* inGame = nullptr;
};

TEST_F(ContrastPixels, TheLevelCaptionBoosterLabelsAndTheGreyedOutLabelRead) {
    ASSERT_TRUE(inGame->btnUndoDisabled->activeSelf()) << "Undo is greyed out before the first move";
    engine::ui::Text* greyed = inGame->btnUndoDisabled->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(greyed, nullptr);
    const engine::backend::RgbaImage image = Draw();
    ExpectReadable(image, *inGame->txtLevel, "level caption");
    ExpectReadable(image, CaptionOf(inGame->btnShuffle), "booster label");
    ExpectReadable(image, *greyed, "greyed-out booster label");
}

TEST_F(ContrastPixels, TheSettingsCardsCaptionsRead) {
    auto* popup = session->runtime().FindObjectOfType<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Open();
    Step(0.1);
    const engine::backend::RgbaImage image = Draw();
    ExpectReadable(image, *popup->txtSound, "sound switch");
    ExpectReadable(image, *popup->txtInputBuffer, "tap buffer switch");
    ExpectReadable(image, CaptionOf(popup->btnClose), "close button");
}

TEST_F(ContrastPixels, TheWinAndTheLoseCardsButtonsRead) {
    session->gamePlay()->SetFinishPlay();
    Step(3.0);
    auto* win = Pool::Get<ScreenLevelWin>();
    ASSERT_NE(win, nullptr);
    ExpectReadable(Draw(), CaptionOf(win->btnNext), "win card button");

    EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
    Step(3.0);
    auto* lose = Pool::Get<ScreenLevelLose>();
    ASSERT_NE(lose, nullptr);
    ExpectReadable(Draw(), CaptionOf(lose->btnRetry), "lose card button");
}

}  // namespace
