// The game's own scene: reminders start on the win that leaves the player at level 5 (so the
// notification controller must read the level after the game controller has moved it on), and the
// pause and the quit schedule the shipped table in the data folder, which then costs a frame nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/FileText.h"
#include "platform/sdk/notify/NotificationCenter.h"
#include "services/notification/NotificationDataLoader.h"
#include "support/ShippedAssets.h"
#include "tests/app/RunUnwind.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace Zorvo;
using sdk::notify::Schedule;

Schedule OnDisk(const std::string& dir) {
    const std::string path = dir + "/" + sdk::notify::NotificationCenter::SCHEDULE_FILE;
    const engine::FileText file = engine::ReadFileText(path);
    if (!file.ok()) return {};
    engine::AssetReport report;
    return sdk::notify::ReadScheduleText(file.text, path, report).value_or(Schedule{});
}

TEST(GameNotifications, TheWinToLevelFiveStartsRemindersThatPauseAndQuitSchedule) {
    const std::string dir = apptest::TempDataDir("notifications");
    auto session = App::GameSession::Start(App::SessionOptions{dir, "", nullptr});
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->StepUntilStarted());
    session->runtime().StepFrames(3);
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
    ASSERT_EQ(player.level, 1);

    player.level = 4;
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    ASSERT_EQ(player.level, 5);
    session->runtime().StepFrames(3);
    session->runtime().SendPause(true);
    const Schedule paused = OnDisk(dir);
    const NotificationDataLoadResult table = LoadNotificationDataFile(support::AssetPath(NOTIFICATION_DATA_FILE));
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(paused.pending.size(), table.data->listInfo.size());
    for (size_t i = 0; i < paused.pending.size(); ++i) {
        const std::string& own = table.data->listInfo[i].message;
        if (!own.empty()) {
            EXPECT_EQ(paused.pending[i].notification.text, own) << i;
        }
    }

    // Waiting reminders cost the frame nothing while none is due.
    session->runtime().StepFrames(600);
    {
        test_support::CountedAllocations counted;
        session->runtime().StepFrames(120);
        counted.Stop();
        EXPECT_EQ(counted.count(), 0) << counted.Describe();
    }

    session->Stop();
    const Schedule quit = OnDisk(dir);
    ASSERT_EQ(quit.pending.size(), paused.pending.size());
    EXPECT_GT(quit.pending.front().id, paused.pending.back().id);
}

}  // namespace
