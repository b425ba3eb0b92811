// The game's own hub against `unwind serve`'s backend, in this process: the tracking-authorization post
// as the backend keeps it, the location lookup, and the support mail's log file from a real start-up
// (its captured log and its records read back), with the advertising id kept across two runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/backend/BackendServer.h"
#include "core/base/Controllers.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecureCodec.h"
#include "devtools/log/SaveLog.h"
#include "platform/engine/FileText.h"
#include "platform/engine/WebRequests.h"
#include "platform/sdk/device/AdvertisingIdClient.h"
#include "services/hub/ServicesController.h"
#include "services/location/IUserLocation.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Runs the backend on its own thread while the test thread steps the game. The two folders are
// declared before the server, so they outlive it, and every StartGame in one test shares the same
// data folder.
class SupportServicesTest : public ::testing::Test {
protected:
    SupportServicesTest() {
        BackendSettings settings;
        // Port 0 lets the system pick a free port, so parallel runs do not collide. StartGame asks
        // the server for its address instead of assuming one.
        settings.port = 0;
        settings.postsFile = backendFolder / "att.jsonl";
        server = std::make_unique<BackendServer>(settings, [](const std::string&) {});
        std::string error;
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // bind is reported with EXPECT.
        EXPECT_TRUE(server->Bind(error)) << error;
        thread = std::thread([this] { server->Run(); });
    }
    ~SupportServicesTest() override {
        // Stop has to come before join, which waits for Run to return. Destroying a thread that
        // was not joined would end the whole process.
        server->Stop();
        thread.join();
    }

    // A run of the game in `dataFolder` against the backend, past its first frames; links it opens go
    // to `opened`.
    std::unique_ptr<GameSession> StartGame() {
        // Gives null when the session cannot be created or does not reach its started state, so
        // callers assert on the result before they use it.
        SessionOptions options{dataFolder.path, "", nullptr};
        options.backend = server->url();
        std::unique_ptr<GameSession> session = GameSession::Start(options);
        if (!session) return session;
        // The launcher and the device text are set before StepUntilStarted, so start-up code
        // already sees them. The launcher only records its arguments and reports success, and no
        // real mail program opens.
        session->runtime().application().launcher = [this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        };
        session->runtime().application().SetDeviceText("Pixel 7", "Android 14");
        if (!session->StepUntilStarted()) return nullptr;
        session->runtime().StepFrames(2, FRAME);
        return session;
    }
    // Steps the game until the condition holds, or gives false after 5 seconds. The limit is in
    // real time because the answers come from another thread, not from the game clock. Each round
    // waits up to 50 ms for an answer and then runs one frame so the game can act on it. A
    // condition that already holds returns true without a step.
    template <class Done>
    bool StepUntil(GameSession& session, Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::WebRequests::Of(session.runtime()).WaitForAnswer(std::chrono::milliseconds(50));
            session.runtime().Step(FRAME);
        }
        return true;
    }

    support::TempFolder backendFolder;
    support::TempFolder dataFolder;
    std::unique_ptr<BackendServer> server;
    std::thread thread;
    std::vector<std::vector<std::string>> opened;
};

// Cuts out the text between the first start mark and the next end mark: for "a[b]c" with "[" and
// "]", begin is 2, the end is found at 3, and one character, "b", is returned. A missing start
// mark gives an empty string. With a missing end mark the length is huge and substr stops at the
// end of the text.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    if (from == std::string::npos) return {};
    const size_t begin = from + start.size();
    return text.substr(begin, text.find(end, begin) - begin);
}

}  // namespace

TEST_F(SupportServicesTest, TheTrackingAuthorizationPostReachesTheBackendFieldByField) {
    std::unique_ptr<GameSession> session = StartGame();
    ASSERT_TRUE(session);
    Controllers::Get<ServicesController>()->SendATTAnalytic("ATT_ALLOW");
    engine::FileText file;
    // The backend writes the file from its own thread, so it is read again each round until it
    // exists and has content.
    ASSERT_TRUE(StepUntil(*session, [&] {
        file = engine::ReadFileText(backendFolder / "att.jsonl");
        return file.ok() && !file.text.empty();
    }));
    // The whole file is parsed as one JSON value, so a second post in it would fail here. The
    // ordered type keeps the fields as they were written, which makes the comparison below check
    // their order too.
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(file.text);
    EXPECT_EQ(line["path"], "/sendAnalyticEvent.php");
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [name, value] : line["fields"].items()) fields.emplace_back(name, value);
    const std::vector<std::pair<std::string, std::string>> expected = {{"data[bundleId]", "com.zorvo.unwind"},
                                                                       {"data[eventName]", "ATT_ALLOW"},
                                                                       {"data[deviceModel]", "Pixel 7"},
                                                                       {"data[deviceVersion]", "Android 14"},
                                                                       {"data[appVersion]", "0.1.0"}};
    EXPECT_EQ(fields, expected);
    session->Stop();
}

TEST_F(SupportServicesTest, TheLocationComesFromTheBackendsGeolocationAnswer) {
    std::unique_ptr<GameSession> session = StartGame();
    ASSERT_TRUE(session);
    IUserLocation& location = Controllers::Get<ServicesController>()->Location();
    // A list rather than a flag, so the comparison with a single true also catches a callback that
    // ran twice.
    std::vector<bool> calls;
    location.RequestInfo([&](bool ok) { calls.push_back(ok); });
    ASSERT_TRUE(StepUntil(*session, [&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(location.GetCountryCode(), "DE");
    EXPECT_EQ(location.GetRegion(), "gdpr");
    EXPECT_TRUE(location.IsRegionGDPR());
    session->Stop();
}

TEST_F(SupportServicesTest, TheSupportLogOfARealStartReadsBackAndTheIdStaysAcrossRuns) {
    std::string firstId;
    {
        std::unique_ptr<GameSession> session = StartGame();
        ASSERT_TRUE(session);
        ServicesController& hub = *Controllers::Get<ServicesController>();
        firstId = hub.UserIDFA();
        EXPECT_TRUE(sdk::DesktopAdvertisingIdClient::IsAdvertisingId(firstId)) << firstId;
        hub.SendEmail();
        ASSERT_EQ(opened.size(), 1u);
        // The launcher receives a list of arguments, and the link is the second. Its subject is
        // percent-encoded, with %20 for each space.
        EXPECT_EQ(opened[0][1].rfind("mailto:support@zorvo.games?subject=Unwind%20Android%20Support&body=", 0), 0u)
            << opened[0][1];

        engine::FileText file = engine::ReadFileText(dataFolder / "log.txt");
        ASSERT_TRUE(file.ok()) << file.error;
        // The file holds the id, the log, the player data and the service data in that order. The
        // cuts below use each heading as the end mark of the section before it.
        EXPECT_EQ(file.text.rfind("IDFA:" + firstId + "\n\nLog:\n", 0), 0u);

        JsonModule json;
        std::optional<std::vector<Logs>> captured =
            json.FromJson<std::vector<Logs>>(Between(file.text, "\n\nLog:\n", "\n\nPlayerData:\n"));
        ASSERT_TRUE(captured);
        bool sawAds = false;
        for (const Logs& entry : *captured) sawAds |= entry.condition.rfind("Ads:", 0) == 0;
        EXPECT_TRUE(sawAds) << "the start-up lines are in the captured log";

        auto codec = SecureCodec::For(support::ShippedParams());
        // The digit 2 after the heading is made part of the start mark, so it is left out of the
        // text given to the codec.
        SecureCodec::Decoded player = codec->Decode(Between(file.text, "\n\nPlayerData:\n2", "\n\nServiceData:\n"));
        ASSERT_EQ(player.failure, SecureCodec::Failure::None);
        std::optional<PlayerSecret> record = json.FromJson<PlayerSecret>(player.text);
        ASSERT_TRUE(record);
        // The data folder was empty before this run, so the saved record must show the first
        // session and the first level.
        EXPECT_EQ(record->session, 1);
        EXPECT_EQ(record->level, 1);
        const std::string serviceMark = "\n\nServiceData:\n2";
        const size_t service = file.text.find(serviceMark);
        ASSERT_NE(service, std::string::npos);
        // The service data is the last section and has no end mark, so everything to the end of
        // the file is decoded.
        EXPECT_EQ(codec->Decode(file.text.substr(service + serviceMark.size())).failure, SecureCodec::Failure::None);
        session->Stop();
    }
    // The second run shares nothing with the first but the data folder, so an equal id has to
    // survive there.
    std::unique_ptr<GameSession> again = StartGame();
    ASSERT_TRUE(again);
    EXPECT_EQ(Controllers::Get<ServicesController>()->UserIDFA(), firstId);
    again->Stop();
}
