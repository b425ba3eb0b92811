#pragma once
// A scene with the event bus, NotificationController under the static container and a module root
// holding NotificationBehaviour, on the virtual clock with the wall clock following it. The
// reminders come from `table` (written as the assets folder's notifications.json); the schedule file
// is the desktop stand-in's, in a data folder of its own or the one given; shown reminders are recorded
// in `shown`, never started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "core/event/StaticObjectsContainer.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/notify/NotificationCenter.h"
#include "services/notification/AndroidNotification.h"
#include "services/notification/NotificationBehaviour.h"
#include "services/notification/NotificationController.h"
#include "support/TempFolder.h"

namespace notifytest {

using namespace Zorvo;
using sdk::notify::Schedule;

constexpr float FRAME = 1.0f / 60.0f;
const engine::DateTime START = *engine::DateTime::FromCalendar(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);

// 90 minutes, two days and half a minute; the first and the last draw their message from the pool.
constexpr const char* TABLE = R"({
  "listMgs": ["Come back!", "Rolls are waiting"],
  "listInfo": [ { "time": 1.5, "timeType": "Hour" },
                { "message": "A new level", "time": 2, "timeType": "Day" },
                { "message": "", "time": 30, "timeType": "Second" } ] })";

class NotificationScene {
public:
    // `dataFolder` empty: one of its own.
    explicit NotificationScene(int32_t level, const std::string& table = TABLE, NotificationTestEntrySink sink = {},
                               const std::string& dataFolder = {})
        : dataPath(dataFolder.empty() ? m_OwnData.path : dataFolder),
          m_Clock(std::make_shared<engine::FrameWallClock>(rt.clock(), START, 0)) {
        EXPECT_TRUE(engine::DataPaths::Setup(dataPath));
        if (!table.empty()) std::ofstream(assets / "notifications.json") << table;
        rt.LoadScene("notifications", [&](engine::Scene& s) {
            engine::GameObject& statics = s.CreateRoot("StaticObjects");
            engine::GameObject& controllers = statics.AddChild("Controllers");
            statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
            controller = &controllers.AddChild("NotificationController").AddComponent<NotificationController>();
            s.CreateRoot("EventController").AddComponent<EventController>();
            behaviour = &s.CreateRoot("ModuleController")
                             .AddChild("NotificationBehaviour")
                             .AddComponent<NotificationBehaviour>();
            behaviour->assetsFolder = assets.path;
            behaviour->createNotification = [this] {
                auto center = std::make_unique<sdk::notify::NotificationCenter>(dataPath, "Unwind");
                center->launcher = [this](const std::vector<std::string>& argv) {
                    shown.push_back(argv);
                    return true;
                };
                return std::make_unique<AndroidNotification>(std::move(center));
            };
            behaviour->SetTestEntrySink(std::move(sink));
        });
        Pool::Get<PlayerSecret>()->level = level;
        rt.Step(FRAME);  // the start stage
    }

    // A won level, as the game controller leaves it: the player already at the next level.
    void Win(int32_t levelAfter) {
        Pool::Get<PlayerSecret>()->level = levelAfter;
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    }
    // The schedule file as it is on disk; empty when there is none.
    Schedule OnDisk() const {
        const std::string path = dataPath + "/" + sdk::notify::NotificationCenter::SCHEDULE_FILE;
        if (!std::filesystem::exists(path)) return {};
        engine::AssetReport report;
        std::optional<Schedule> s = sdk::notify::ReadScheduleText(engine::ReadFileText(path).text, path, report);
        EXPECT_TRUE(s.has_value()) << path;
        return s.value_or(Schedule{});
    }
    // Milliseconds from now to each pending reminder's fire time (the nearest whole number; the file keeps
    // whole milliseconds), in the order they were scheduled.
    std::vector<int64_t> DelaysMs() const {
        std::vector<int64_t> out;
        const int64_t now = engine::DateTime::UtcNow().ticks();
        for (const auto& p : OnDisk().pending) out.push_back((p.notification.fireTime.ticks() - now + 5'000) / 10'000);
        return out;
    }

    engine::Runtime rt;

private:
    support::TempFolder m_OwnData;

public:
    std::string dataPath;
    support::TempFolder assets;
    NotificationController* controller = nullptr;
    NotificationBehaviour* behaviour = nullptr;
    std::vector<std::vector<std::string>> shown;

private:
    engine::ScopedWallClock m_Clock;
};

}  // namespace notifytest
