#include <gtest/gtest.h>

#include <optional>

#include "platform/sdk/ads/AdPresentation.h"

using sdk::ads::AdFormat;
using sdk::ads::AdPresentation;

namespace {

constexpr float W = 540, H = 960;

// An ad of `format` with a 5 s countdown, begun at `start`; `closed` records the reward flag.
AdPresentation Showing(AdFormat format, std::optional<bool>& closed, bool closesItself, double start = 10) {
    AdPresentation p;
    p.SetClosesItself(closesItself);
    p.Step(start);
    AdPresentation::Ad ad;
    ad.format = format;
    ad.countdownSeconds = 5;
    EXPECT_TRUE(p.Begin(ad, [&closed](bool earned) { closed = earned; }));
    return p;
}

engine::Vec2 CloseButton() {
    sdk::ads::ScreenRect r = AdPresentation::CloseButtonRect(W, H);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// The player's close button, before and after the countdown, for both kinds.
TEST(AdPresentation, CloseFollowsTheCountdownAndARewardNeedsItToRunOut) {
    struct Case {
        AdFormat format;
        double pressAt;
        bool closes;
        bool rewardEarned;
    } cases[] = {
        {AdFormat::Interstitial, 14.9, false, false},
        {AdFormat::Interstitial, 15.0, true, false},
        {AdFormat::Rewarded, 11.0, true, false},  // skipped: closed, nothing earned
        {AdFormat::Rewarded, 15.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sdk::ads::AdFormatLabel(c.format)) + " at " + std::to_string(c.pressAt));
        std::optional<bool> closed;
        AdPresentation p = Showing(c.format, closed, false);
        p.Step(c.pressAt);
        EXPECT_TRUE(p.Press({W / 2, H / 2}, W, H));  // away from the button: taken, nothing closes
        EXPECT_TRUE(p.isShowing());
        EXPECT_TRUE(p.Press(CloseButton(), W, H));
        EXPECT_EQ(!p.isShowing(), c.closes);
        EXPECT_EQ(closed.has_value(), c.closes);
        if (closed) EXPECT_EQ(*closed, c.rewardEarned);
    }
}

TEST(AdPresentation, WithNobodyToPressItClosesItselfWhenTheCountdownEnds) {
    std::optional<bool> closed;
    AdPresentation p = Showing(AdFormat::Rewarded, closed, true);
    p.Step(14.99);
    EXPECT_TRUE(p.isShowing());
    EXPECT_NEAR(p.remainingSeconds(), 0.01f, 1e-4f);
    p.Step(15.0);
    EXPECT_FALSE(p.isShowing());
    EXPECT_EQ(closed, std::optional<bool>(true));
    EXPECT_FALSE(p.Press(CloseButton(), W, H));  // nothing on screen takes presses
}

TEST(AdPresentation, OneAdAtATimeAndTheNextMayBeginFromTheCloseCallback) {
    AdPresentation p;
    AdPresentation::Ad ad;
    ad.countdownSeconds = 0;
    int closes = 0;
    ASSERT_TRUE(p.Begin(ad, [&](bool) {
        ++closes;
        EXPECT_TRUE(p.Begin(ad, [&](bool) { ++closes; }));
    }));
    EXPECT_FALSE(p.Begin(ad, nullptr));
    p.Step(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(p.isShowing());
    p.Step(1);
    EXPECT_EQ(closes, 2);
}
