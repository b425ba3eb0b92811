// The two consent services: the stored answer (any value counts; accepting writes 1 to disk at once)
// and the network module's rules (platform id trimmed and written back, the empty-id line, the
// dialog state deciding, the notice heard once and only through the hand-off to the main thread).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/consent/ApplovinConsentModule.h"
#include "services/consent/ConsentMock.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"
#include "tests/services/ScriptedAdSdk.h"

using namespace Zorvo;
using sdk::ads::ConsentDialogState;

namespace {

constexpr std::string_view KEY = IConsentService::IS_ACCEPT_CONSENT;
constexpr const char* EMPTY_ID_LINE = "Applovin ID null, cannot init SDK for Consent";

class ConsentService : public ::testing::Test {
protected:
    engine::PlayerPrefs& prefs() { return engine::PlayerPrefs::Instance(); }

    // A module over the fake network whose hand-off the test runs itself.
    std::unique_ptr<ApplovinConsentModule> Module(std::shared_ptr<AdsConfig> config) {
        auto module = std::make_unique<ApplovinConsentModule>(network, [this](std::function<void()> action) {
            handedOver.push_back(std::move(action));
        });
        module->Init(std::move(config));
        return module;
    }
    static std::shared_ptr<AdsConfig> Config(std::string android, std::string ios = "ios-key") {
        auto c = std::make_shared<AdsConfig>();
        c->android.appID = std::move(android);
        c->ios.appID = std::move(ios);
        return c;
    }
    void RunHandedOver() {
        auto actions = std::move(handedOver);
        handedOver.clear();
        for (auto& a : actions) a();
    }
    // The answers a check gave, in order.
    IConsentService::ConsentStateCallback Record() {
        return [this](bool isHaveConsent) { answers.push_back(isHaveConsent); };
    }

    engine::Runtime rt;
    support::LogCapture log;
    std::shared_ptr<svctest::ScriptedAdSdk> network = std::make_shared<svctest::ScriptedAdSdk>();
    std::vector<std::function<void()>> handedOver;
    std::vector<bool> answers;
};

}  // namespace

TEST_F(ConsentService, AStoredAnswerOfAnyValueCountsAndTheNetworkIsNotAsked) {
    const std::vector<std::function<void(engine::PlayerPrefs&)>> stored = {
        [](engine::PlayerPrefs& p) { p.SetInt(KEY, 0); },     [](engine::PlayerPrefs& p) { p.SetInt(KEY, 1); },
        [](engine::PlayerPrefs& p) { p.SetInt(KEY, -7); },    [](engine::PlayerPrefs& p) { p.SetFloat(KEY, 0); },
        [](engine::PlayerPrefs& p) { p.SetString(KEY, ""); }, [](engine::PlayerPrefs& p) { p.SetString(KEY, "no"); },
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE("stored value " + std::to_string(i));
        prefs().DeleteAll();
        answers.clear();
        ConsentMock mock;
        mock.CheckConsent(Record());
        stored[i](prefs());
        mock.CheckConsent(Record());
        auto module = Module(Config("key"));
        module->CheckConsent(Record());
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
        EXPECT_TRUE(mock.IsHaveConsent());
        EXPECT_TRUE(module->IsHaveConsent());
        EXPECT_EQ(network->Count("InitializeSdk"), 0);
        EXPECT_TRUE(network->calls.empty());
    }
}

TEST_F(ConsentService, AcceptingStoresOneAndIsOnDiskAtOnce) {
    support::TempFolder dir;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path));
    const std::string file = dir / engine::PlayerPrefs::FILE_NAME;
    ConsentMock().SetAcceptConsent();
    support::Row row = support::ReadRow(file, std::string(KEY));
    EXPECT_EQ(row.kind, static_cast<int>(engine::PlayerPrefs::Kind::Int));
    EXPECT_EQ(row.text, "1");
    EXPECT_FALSE(prefs().hasUnsavedChanges());
    // A stored 0 becomes 1 as well.
    prefs().SetInt(KEY, 0);
    ASSERT_TRUE(prefs().Save());
    Module(Config("key"))->SetAcceptConsent();
    EXPECT_EQ(support::ReadRow(file, std::string(KEY)).text, "1");
}

TEST_F(ConsentService, ThePlatformsAppIdIsTrimmedWrittenBackAndBecomesTheSdkKey) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* key;
        bool readsAndroid;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Desktop, "android-key", true},
        {engine::RuntimePlatform::Android, "android-key", true},
        {engine::RuntimePlatform::IPhonePlayer, "ios-key", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        rt.application().platform = c.platform;
        network = std::make_shared<svctest::ScriptedAdSdk>();
        auto config = Config(" \tandroid-key \n", "\n ios-key  ");
        auto module = Module(config);
        module->CheckConsent(Record());
        EXPECT_EQ(network->calls, (std::vector<std::string>{std::string("SetSdkKey ") + c.key, "InitializeSdk"}));
        EXPECT_EQ(config->android.appID, c.readsAndroid ? "android-key" : " \tandroid-key \n");
        EXPECT_EQ(config->ios.appID, c.readsAndroid ? "\n ios-key  " : "ios-key");
        EXPECT_TRUE(module->isSubscribed());
    }
    EXPECT_TRUE(answers.empty());  // the network has not answered
}

TEST_F(ConsentService, WithoutAnAppIdTheErrorIsLoggedAndThePlayerIsAsked) {
    const std::shared_ptr<AdsConfig> configs[] = {Config(""), Config(" \t\n "), nullptr};
    for (const auto& config : configs) {
        log.Clear();
        answers.clear();
        auto module = Module(config);
        module->CheckConsent(Record());
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(log.Count(engine::LogType::Error, EMPTY_ID_LINE), 1);
        EXPECT_FALSE(module->isSubscribed());
        if (config) {
            EXPECT_EQ(config->android.appID, "");
        }
    }
    EXPECT_EQ(network->Count("InitializeSdk"), 0);
}

TEST_F(ConsentService, TheDialogStateDecidesAndOnlyNoDialogStoresTheAnswer) {
    struct Case {
        ConsentDialogState state;
        bool isHaveConsent;
    };
    const Case cases[] = {{ConsentDialogState::DoesNotApply, true},
                          {ConsentDialogState::Applies, false},
                          {ConsentDialogState::Unknown, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(sdk::ads::ConsentDialogStateName(c.state));
        prefs().DeleteAll();
        answers.clear();
        network = std::make_shared<svctest::ScriptedAdSdk>();
        auto module = Module(Config("key"));
        module->CheckConsent(Record());
        network->ReportInitialized({"DE", c.state});
        RunHandedOver();
        EXPECT_EQ(answers, std::vector<bool>{c.isHaveConsent});
        EXPECT_EQ(prefs().HasKey(KEY), c.isHaveConsent);
        if (c.isHaveConsent) {
            EXPECT_EQ(prefs().GetInt(KEY, -1), 1);
        }
        EXPECT_FALSE(module->isSubscribed());
    }
}

TEST_F(ConsentService, TheInitialisedNoticeIsHeardOnce) {
    auto module = Module(Config("key"));
    module->CheckConsent(Record());
    network->ReportInitialized({"DE", ConsentDialogState::Applies});
    network->ReportInitialized({"DE", ConsentDialogState::DoesNotApply});
    RunHandedOver();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(prefs().HasKey(KEY));
}

TEST_F(ConsentService, TheNoticeFromTheSdkThreadActsOnlyWhereItIsHandedOver) {
    auto module = Module(Config("key"));
    module->CheckConsent(Record());
    std::thread sdkThread([this] { network->ReportInitialized({"DE", ConsentDialogState::DoesNotApply}); });
    sdkThread.join();
    // Nothing happened on the SDK's thread: no answer, nothing stored.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(prefs().HasKey(KEY));
    ASSERT_EQ(handedOver.size(), 1u);
    RunHandedOver();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(prefs().HasKey(KEY));

    // A notice still on its way when the module goes does nothing.
    prefs().DeleteAll();
    answers.clear();
    network = std::make_shared<svctest::ScriptedAdSdk>();
    auto gone = Module(Config("key"));
    gone->CheckConsent(Record());
    network->ReportInitialized({"DE", ConsentDialogState::DoesNotApply});
    gone.reset();
    RunHandedOver();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(prefs().HasKey(KEY));
}
