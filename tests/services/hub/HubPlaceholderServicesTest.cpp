// The services nothing in the game calls yet: bound behind their interfaces, the same object before
// and after the start-up, and the score kept in the protected store.
#include <gtest/gtest.h>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "services/account/ILoginService.h"
#include "services/iap/IReceiptVerifyService.h"
#include "services/leaderboard/ILeaderBoardService.h"
#include "services/leaderboard/IScoreService.h"
#include "services/leaderboard/LeaderBoardMock.h"
#include "services/leaderboard/ScoreModule.h"
#include "services/time/ITimeServer.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using svctest::HubTest;

TEST_F(HubTest, ServicesAskedForBeforeTheStartUpAreTheOnesItKeeps) {
    auto& go = rt.activeScene().CreateRoot("Services");
    // The object stays inactive while the config and store parameters are set and the getters are
    // called, so all of that happens before BehaviourAwake, which the test then calls by hand.
    go.SetActive(false);
    auto& services = go.AddComponent<ServicesController>();
    services.config = MakeConfig();
    services.secureStoreParams = svctest::ShippedParams();
    // Addresses are compared rather than values: if the start-up built a second instance, a caller
    // that had asked early would go on using an object the hub no longer holds.
    ITimeServer* time = &services.TimeServer();
    ILoginService* login = &services.Login();
    ILeaderBoardService* board = &services.LeaderBoard();
    IScoreService* score = &services.Score();
    IReceiptVerifyService* receipt = &services.ReceiptVerify();
    go.SetActive(true);
    services.BehaviourAwake();
    EXPECT_EQ(&services.TimeServer(), time);
    EXPECT_EQ(&services.Login(), login);
    EXPECT_EQ(&services.LeaderBoard(), board);
    EXPECT_EQ(&services.Score(), score);
    EXPECT_EQ(&services.ReceiptVerify(), receipt);
    EXPECT_FALSE(services.IsHaveIDFA());

    // The score goes through the protected store and on to the board.
    EXPECT_TRUE(services.Score().SubmitScore("levels", 51));
    // 50 does not beat the 51 just accepted, so the submit answers false and the board keeps 51.
    EXPECT_FALSE(services.Score().SubmitScore("levels", 50));
    EXPECT_EQ(services.LeaderBoard().GetBestScore("levels"), 51);
    services.SaveData();
    JsonModule json;
    SecurePrefsModule store(json, svctest::ShippedParams());
    // The fresh board has been given no score, so the 51 read below has to come from what the
    // first hub left in the store.
    LeaderBoardMock otherBoard;
    EXPECT_EQ(ScoreModule(store, otherBoard).GetBestScore("levels"), 51);

    // Both flags start at the opposite of what is expected, so a callback that did not run cannot
    // pass. They are checked right after the call, which means the answer must come before Login
    // returns.
    bool answered = false, loggedIn = true;
    services.Login().Login([&](bool ok) {
        answered = true;
        loggedIn = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(loggedIn);
    EXPECT_FALSE(services.Login().IsLoggedIn());
}

TEST_F(HubTest, AKeptScoreThatIsNotANumberCountsAsNoneAndSaysWhere) {
    auto& services = BuildScene(MakeConfig());
    // The text starts with digits on purpose: a parser that stopped at the first bad character
    // would return 12 instead of 0.
    services.DataSecure().SetString("Score.levels", "12x");
    EXPECT_EQ(services.Score().GetBestScore("levels"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "ScoreModule: the score kept under Score.levels is not a number; counted as none"),
              1);
    // With the unreadable value counted as 0, a score as low as 3 is a new best and replaces it.
    EXPECT_TRUE(services.Score().SubmitScore("levels", 3));
    EXPECT_EQ(services.Score().GetBestScore("levels"), 3);
}
