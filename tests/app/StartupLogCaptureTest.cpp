// The game's in-memory log holds the start-up from the hub's awake stage on.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "core/base/Pool.h"
#include "devtools/log/SaveLog.h"
#include "platform/engine/Runtime.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

TEST(StartupLogCapture, TheGamesLogHoldsTheHubsStartUpLines) {
    auto session = GameSession::Start(SessionOptions{apptest::TempDataDir("startup-log"), "", nullptr});
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->StepUntilStarted());
    // Two more frames after the start, so that lines written just after it are in the log as well.
    session->runtime().StepFrames(2, 1.0f / 60.0f);
    SaveLog* log = Pool::Get<SaveLog>();
    ASSERT_NE(log, nullptr);
    bool sawAds = false, sawTimeServer = false;
    // Calling rfind with position 0 can match only at the very beginning, so it works as a "starts
    // with" test. The flags are or-ed, so one matching entry anywhere is enough.
    for (const Logs& entry : log->GetLog()) {
        sawAds |= entry.condition.rfind("Ads:", 0) == 0;
        sawTimeServer |= entry.condition.rfind("Set server url: ", 0) == 0;
        EXPECT_FALSE(entry.dateTime.empty()) << entry.condition;
    }
    EXPECT_TRUE(sawAds);
    EXPECT_TRUE(sawTimeServer);
    session->Stop();
}
