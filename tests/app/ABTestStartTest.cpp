// The game as it starts: a fresh install is put into the shipped A/B test and reports it, and level 1
// starts on the Game record of that test, which stays the run's record; the next start keeps the
// variant.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/data/Game.h"
#include "core/event/EventInterfaces.h"
#include "core/event/EventList.h"
#include "platform/engine/GameObject.h"
#include "services/abtest/IAnalyticABTestService.h"
#include "services/hub/ServicesController.h"
#include "support/LogCapture.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

// What the Game record held when the first level was started.
class FirstLevelProbe : public _BaseBehaviour, public IController, public IEventListener {
public:
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent != EventList::GamePlay::NEW_GAME || seen) return;
        seen = Pool::GetShared<Zorvo::Game>();
        abVersion = seen->abVersion;
        timeDelayFullAds = seen->timeDelayFullAds;
    }
    std::shared_ptr<Zorvo::Game> seen;
    int32_t abVersion = -1;
    float timeDelayFullAds = -1;
};

struct Start {
    int32_t variant = -1;
    int32_t abVersion = -1;
    float timeDelayFullAds = -1;
    int assignedLines = 0;
};

Start RunOnce(const std::string& dir) {
    support::LogCapture log;
    FirstLevelProbe* probe = nullptr;
    auto session =
        GameSession::Start(SessionOptions{dir, "", [&](engine::GameObject& controllers) {
                                              probe = &controllers.AddChild("Probe").AddComponent<FirstLevelProbe>();
                                          }});
    EXPECT_TRUE(session);
    if (!session) return {};
    EXPECT_TRUE(session->StepUntilStarted());
    session->runtime().StepFrames(30, 1.0f / 60.0f);
    Start s;
    EXPECT_TRUE(probe->seen) << "level 1 was not started";
    if (!probe->seen) return s;
    // Level 1 ran on the record the test set, and nothing replaced it after the level started.
    EXPECT_EQ(Pool::Get<Zorvo::Game>(), probe->seen.get());
    EXPECT_TRUE(probe->seen->timeStartLevel.isSet());
    s.variant = Controllers::Get<ServicesController>()->ABTest().GetValue("AB_20261220", -1);
    s.abVersion = probe->abVersion;
    s.timeDelayFullAds = probe->timeDelayFullAds;
    s.assignedLines = log.Count(engine::LogType::Log, "AB Test: AB_20261220");
    EXPECT_EQ(log.Count(engine::LogType::Error, "No AB Test, Use Latest AB Test"), 0);
    session->Stop();
    return s;
}

}  // namespace

TEST(ABTestStart, AFreshInstallIsAssignedAndLevelOneStartsOnItsVariantsSettings) {
    const std::string dir = apptest::TempDataDir("abtest-start");
    const Start first = RunOnce(dir);
    ASSERT_TRUE(first.variant == 0 || first.variant == 1) << first.variant;
    EXPECT_EQ(first.assignedLines, 1);
    EXPECT_EQ(first.abVersion, first.variant + 1);
    EXPECT_EQ(first.timeDelayFullAds, first.variant == 0 ? 30.0f : 45.0f);

    const Start second = RunOnce(dir);
    EXPECT_EQ(second.variant, first.variant);
    EXPECT_EQ(second.assignedLines, 0);
    EXPECT_EQ(second.abVersion, first.abVersion);
    EXPECT_EQ(second.timeDelayFullAds, first.timeDelayFullAds);
}
