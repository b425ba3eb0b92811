// The advertising id: asked of the platform only while the held one is empty or blank, kept by the
// desktop stand-in in the data folder across runs, and read by the hub at the end of its ads start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/event/EventController.h"
#include "core/event/StaticObjectsContainer.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/device/AdvertisingIdClient.h"
#include "services/hub/ServicesController.h"
#include "services/support/AdvertisingId.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

using namespace Zorvo;
using sdk::DesktopAdvertisingIdClient;

namespace {

// Counts the asks and passes them on.
class CountingClient final : public sdk::IAdvertisingIdClient {
public:
    explicit CountingClient(std::shared_ptr<sdk::IAdvertisingIdClient> inner) : m_inner(std::move(inner)) {}
    sdk::AdvertisingIdInfo GetAdvertisingIdInfo() override {
        // Counted before the call is passed on, so an ask that ends in an error counts too.
        ++asks;
        return m_inner->GetAdvertisingIdInfo();
    }
    int asks = 0;

private:
    std::shared_ptr<sdk::IAdvertisingIdClient> m_inner;
};

// Returns whatever the test put into `answer`, so a success or a failure can be set up without
// touching the disk.
class FixedClient final : public sdk::IAdvertisingIdClient {
public:
    sdk::AdvertisingIdInfo GetAdvertisingIdInfo() override { return answer; }
    sdk::AdvertisingIdInfo answer;
};

// Gives the file's text unchanged, with the line end, which is why callers compare it with the id
// plus a newline.
std::string FileOf(const support::TempFolder& folder) {
    return engine::ReadFileText(folder / DesktopAdvertisingIdClient::FILE_NAME).text;
}

// One run of the game's hub in `dataFolder`: its awake stage (which starts the ads and reads the id),
// then a second read; the id it ended with.
struct HubRun {
    std::string idAfterAwake;
    std::string idAfterSecondRead;
    // Counts both reads, so 1 means that the second read did not reach the platform.
    int asks = 0;
    // Holds the warnings of the second read alone, since the log is cleared after the awake stage.
    std::vector<std::string> warnings;
};
// Each call has its own runtime, hub and client, so two calls with the same folder act like two
// starts of the game: the folder is what carries the id from one to the next.
HubRun RunHub(const std::string& dataFolder) {
    support::LogCapture log;
    engine::Runtime rt;
    // Must be set before the scene loads, because the awake stage already reads the id and the
    // desktop client keeps its file in this folder.
    rt.application().persistentDataPath = dataFolder;
    auto client = std::make_shared<CountingClient>(std::make_shared<DesktopAdvertisingIdClient>());
    ServicesController* hub = nullptr;
    // The hub's fields are filled inside this function, before its awake stage runs. Setting the
    // client after LoadScene would be too late to count the first ask.
    rt.LoadScene("s", [&](engine::Scene& s) {
        engine::GameObject& statics = s.CreateRoot("StaticObjects");
        engine::GameObject& controllers = statics.AddChild("Controllers");
        statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
        hub = &controllers.AddChild("Services").AddComponent<ServicesController>();
        hub->config = std::make_shared<ServicesConfig>();
        hub->secureStoreParams = support::ShippedParams();
        hub->advertisingIdSdk = client;
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    HubRun run;
    run.idAfterAwake = hub->UserIDFA();
    log.Clear();
    hub->RequestUserIdfa();
    run.idAfterSecondRead = hub->UserIDFA();
    run.asks = client->asks;
    run.warnings = log.warnings;
    return run;
}

}  // namespace

TEST(AdvertisingId, ThePlatformIsAskedOnlyWhileTheHeldIdIsEmptyOrBlank) {
    struct Case {
        const char* held;
        bool asked;
    };
    // Tabs and line ends count as blank. An id with spaces around it is not blank, so " x " stays
    // as it is and is not trimmed.
    const Case cases[] = {{"", true}, {"   ", true}, {"\t\r\n", true}, {"abc", false}, {" x ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + std::string(c.held) + '"');
        support::LogCapture log;
        auto platform = std::make_shared<FixedClient>();
        platform->answer.id = "38400000-8cf0-11bd-b23e-10b96e40000d";
        CountingClient client(platform);
        // The held id is passed by reference and changed in place when the platform gives one, so
        // each case works on its own copy.
        std::string held = c.held;
        RequestUserIdfa(held, client);
        EXPECT_EQ(client.asks, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(held, platform->answer.id);
            EXPECT_TRUE(log.lines.empty()) << "nothing is logged when the platform answers";
        } else {
            EXPECT_EQ(held, c.held);
            // The warning repeats the held text unchanged, spaces included.
            EXPECT_EQ(log.warnings, std::vector<std::string>{"advertisingId " + std::string(c.held)});
        }
    }
}

TEST(AdvertisingId, APlatformFailureIsAWarningWithItsTextAndTheHeldIdStays) {
    support::LogCapture log;
    FixedClient client;
    // With an error and no id, the error text becomes the whole warning, with nothing put in
    // front. The held id stays blank, so a later request would ask the platform again.
    client.answer.error = "no Play services";
    std::string held = " ";
    RequestUserIdfa(held, client);
    EXPECT_EQ(held, " ");
    EXPECT_EQ(log.warnings, std::vector<std::string>{"no Play services"});
}

TEST(AdvertisingId, TheDesktopIdIsMadeOnceAndKeptInTheDataFolder) {
    support::TempFolder folder;
    // The client is a temporary and is gone after this line, so the second one below can get the
    // same id from the file alone.
    const std::string first = DesktopAdvertisingIdClient(folder.path).GetAdvertisingIdInfo().id;
    EXPECT_TRUE(DesktopAdvertisingIdClient::IsAdvertisingId(first)) << first;
    EXPECT_EQ(FileOf(folder), first + "\n");
    // Another client, as in a later run, finds the same one.
    sdk::AdvertisingIdInfo again = DesktopAdvertisingIdClient(folder.path).GetAdvertisingIdInfo();
    EXPECT_TRUE(again.ok());
    // The note reports a file that had to be replaced; finding a good one leaves it empty.
    EXPECT_TRUE(again.note.empty());
    EXPECT_EQ(again.id, first);
    // Another installation gets another id.
    support::TempFolder other;
    EXPECT_NE(DesktopAdvertisingIdClient(other.path).GetAdvertisingIdInfo().id, first);
}

TEST(AdvertisingId, ADesktopFileWithoutAnIdIsReplacedAndOneThatCannotBeReadIsLeftAlone) {
    // The contents are an empty file, plain text, an id one digit short in its last group, and a
    // fragment with an underscore in place of a hyphen.
    for (const std::string content : {"", "hello\n", "38400000-8cf0-11bd-b23e-10b96e40000", "38400000_8cf0"}) {
        SCOPED_TRACE('"' + content + '"');
        support::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the client reads it.
        std::ofstream(folder / DesktopAdvertisingIdClient::FILE_NAME) << content;
        sdk::AdvertisingIdInfo info = DesktopAdvertisingIdClient(folder.path).GetAdvertisingIdInfo();
        EXPECT_TRUE(info.ok()) << info.error;
        EXPECT_TRUE(DesktopAdvertisingIdClient::IsAdvertisingId(info.id));
        // Replacing the content counts as success: the caller gets a new id and ok(), and the note
        // tells what happened to the old file.
        EXPECT_EQ(info.note, "Advertising id: " + (folder / DesktopAdvertisingIdClient::FILE_NAME) +
                                 " holds no id; a new one replaces it");
        EXPECT_EQ(FileOf(folder), info.id + "\n");
    }
    support::TempFolder folder;
    // A directory under the file's name exists but cannot be read as text, which makes the read
    // fail without changing any permissions.
    std::filesystem::create_directory(folder / DesktopAdvertisingIdClient::FILE_NAME);
    sdk::AdvertisingIdInfo info = DesktopAdvertisingIdClient(folder.path).GetAdvertisingIdInfo();
    // Unlike a readable file without an id, a failed read gives no new id. What lies at that path
    // is left in place and the caller gets an error.
    EXPECT_TRUE(info.id.empty());
    EXPECT_EQ(info.error,
              "Advertising id: " + (folder / DesktopAdvertisingIdClient::FILE_NAME) + ": cannot read (is a directory)");
    EXPECT_TRUE(std::filesystem::is_directory(folder / DesktopAdvertisingIdClient::FILE_NAME));

    // The folder itself does not exist, so a new id could not be stored and the result is an
    // error. rfind with position 0 matches only at the start of the text, which leaves the
    // system's own reason in the parentheses unchecked.
    EXPECT_EQ(
        DesktopAdvertisingIdClient(folder / "missing")
            .GetAdvertisingIdInfo()
            .error.rfind("Advertising id: " + (folder / "missing") + "/advertising_id.txt: cannot keep a new id (", 0),
        0u);
}

TEST(AdvertisingId, TheHubReadsItAtTheAdsStartKeepsItAcrossRestartsAndDoesNotAskAgain) {
    support::TempFolder folder;
    const HubRun first = RunHub(folder.path);
    EXPECT_TRUE(DesktopAdvertisingIdClient::IsAdvertisingId(first.idAfterAwake)) << first.idAfterAwake;
    EXPECT_EQ(FileOf(folder), first.idAfterAwake + "\n");
    // Known now: logged, and the platform is not asked a second time.
    EXPECT_EQ(first.idAfterSecondRead, first.idAfterAwake);
    // The hub asked once, at its awake stage. The second read found a held id and logged it
    // instead.
    EXPECT_EQ(first.asks, 1);
    EXPECT_EQ(first.warnings, std::vector<std::string>{"advertisingId " + first.idAfterAwake});

    const HubRun second = RunHub(folder.path);
    EXPECT_EQ(second.idAfterAwake, first.idAfterAwake);
    // A new hub starts without a held id, so it asks once again; the client then returns the id
    // from the file and makes no new one.
    EXPECT_EQ(second.asks, 1);
}
