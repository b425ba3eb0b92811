// The shipped event sheet's level milestone lists reach the level tracker before the first level starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/base/Controllers.h"
#include "services/hub/ServicesController.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

TEST(LevelMilestoneLists, TheFirstLevelsStartAlreadyPushesTheSheetsFirstTimeMilestone) {
    auto session = GameSession::Start(SessionOptions{apptest::TempDataDir("level-milestones"), "", nullptr});
    ASSERT_TRUE(session);
    ServicesController* hub = Controllers::Get<ServicesController>();
    ASSERT_NE(hub, nullptr);
    std::vector<std::string> pushed;
    hub->onPushEvent = [&](std::string_view name) { pushed.emplace_back(name); };
    ASSERT_TRUE(session->StepUntilStarted());
    session->runtime().StepFrames(3, 1.0f / 60.0f);  // the start stage starts level 1
    const auto at = [&](const char* name) { return std::find(pushed.begin(), pushed.end(), name) - pushed.begin(); };
    ASSERT_LT(at("play_level_first_time"), static_cast<long>(pushed.size()));
    // Listed in the sheet (play_level_first_time_1), right after the level's own first-time event.
    EXPECT_EQ(at("play_level_first_time_1"), at("play_level_first_time") + 1);
    session->Stop();
}
