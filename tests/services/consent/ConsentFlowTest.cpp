// The consent screen in a scene with the hub and the event bus: what it shows, what its buttons do,
// how it holds back every stage and then lets the start-up run in its usual order, where the SDK's
// answer takes effect, and the spinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/event/EventController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "services/consent/ConsentController.h"
#include "services/consent/IConsentService.h"
#include "services/deployment/DeploymentSettings.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"
#include "tests/services/ScriptedAdSdk.h"
#include "tests/services/ServicesTestSupport.h"
#include "ui/consent/ConsentScreenBuilder.h"

using namespace Zorvo;
using sdk::ads::ConsentDialogState;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr std::string_view KEY = IConsentService::IS_ACCEPT_CONSENT;
constexpr const char* PRIVACY_PAGE = "https://zorvo.test/privacy";

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;  // where each line was written
    void Note(std::string line) {
        lines.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }
};

// A controller beside the hub: its stages and the events it hears.
class GameProbe : public _BaseBehaviour,
                  public IController,
                  public IEventListener,
                  public IEventAwake,
                  public IEventStart {
public:
    Journal* journal = nullptr;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        journal->Note("event: " + std::string(gameEvent));
    }
    void BehaviourAwake() override { journal->Note("Game.Awake"); }
    void BehaviourStart() override { journal->Note("Game.Start"); }
};

// Writes down when its object is shown or hidden.
class ShownWitness : public engine::Component {
public:
    Journal* journal = nullptr;
    void OnEnable() override {
        if (journal) journal->Note(gameObject()->name() + " shown");
    }
    void OnDisable() override {
        if (journal) journal->Note(gameObject()->name() + " hidden");
    }
};

class ConsentFlow : public svctest::HubTest {
protected:
    ConsentFlow() {
        engine::PlayerPrefs::Open(dir.path);
        rt.application().launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
    }

    // StaticObjects/Controllers/{Services, Game}, EventSystem, Consent/CanvasConsent, EventController,
    // built in `runtime`; without `network` there is no consent screen.
    void Build(engine::Runtime& runtime, std::shared_ptr<sdk::ads::IAdNetworkSdk> network, bool withConsent = true) {
        runtime.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, MakeConfigWithAdIds());
            auto deployment = std::make_shared<DeploymentSettings>();
            deployment->privacyPolicy = PRIVACY_PAGE;
            hub->deployment = deployment;
            hub->startLogCapture = [this] {
                journal.Note("hub awake");
                return std::shared_ptr<void>();
            };
            controllers.AddChild("Game").AddComponent<GameProbe>().journal = &journal;
            s.CreateRoot("EventSystem").AddComponent<engine::ui::EventSystem>();
            if (withConsent) {
                engine::GameObject& root = s.CreateRoot("Consent");
                consent = &root.AddComponent<ConsentController>();
                screen = ConsentScreenBuilder::Build(root);
                consent->UseScreen(screen);
                consent->adNetworkSdk = std::move(network);
            } else {
                hub->adNetworkSdk = std::move(network);
            }
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
    }
    void Build(std::shared_ptr<sdk::ads::IAdNetworkSdk> network) { Build(rt, std::move(network)); }

    std::shared_ptr<sdk::ads::StandInAdNetwork> StandIn(ConsentDialogState state, double noticeDelay = 0.5) {
        sdk::ads::StandInAdSettings settings;
        settings.consentDialogState = state;
        settings.noticeDelaySeconds = noticeDelay;
        return sdk::ads::StandInAdNetwork::Attach(rt, settings);
    }

    static void Click(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy());
        const engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_TRUE(engine::ui::PointerClick({r.center().x, r.center().y}).clicked);
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    bool IsSetUp() const {
        const EventController* bus = EventController::Instance();
        return bus && bus->isSetUp();
    }
    std::string StoredOnDisk() const {
        return support::ReadRow(dir / engine::PlayerPrefs::FILE_NAME, std::string(KEY)).text;
    }

    support::TempFolder dir;
    Journal journal;
    std::vector<std::vector<std::string>> launched;
    ConsentController* consent = nullptr;
    ConsentScreenObjects screen;
};

}  // namespace

TEST_F(ConsentFlow, AStoredAnswerOfAnyValueLetsTheStartUpGoOnAtOnce) {
    engine::PlayerPrefs::Instance().SetInt(KEY, 0);
    auto network = std::make_shared<svctest::ScriptedAdSdk>();
    Build(network);
    EXPECT_TRUE(IsSetUp());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hub awake", "Game.Awake"}));
    EXPECT_FALSE(Shown(screen.canvas));
    EXPECT_EQ(network->Count("InitializeSdk"), 1);  // the hub's own start: the consent check asked nothing
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(KEY, -1), 1);  // stored again
}

TEST_F(ConsentFlow, WhereNoDialogAppliesTheAnswerIsStoredAndThePanelNeverShows) {
    Build(StandIn(ConsentDialogState::DoesNotApply));
    EXPECT_TRUE(Shown(screen.canvas));
    EXPECT_TRUE(Shown(screen.loading));
    EXPECT_FALSE(Shown(screen.panel));
    bool panelShown = false;
    for (int i = 0; i < 24; ++i) {  // 0.4 s: the network has not answered
        rt.Step(FRAME);
        panelShown |= Shown(screen.panel);
    }
    EXPECT_FALSE(IsSetUp());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(Shown(screen.canvas));
    for (int i = 0; i < 12 && !IsSetUp(); ++i) {
        rt.Step(FRAME);
        panelShown |= Shown(screen.panel);
    }
    ASSERT_TRUE(IsSetUp());
    EXPECT_FALSE(panelShown);
    EXPECT_FALSE(Shown(screen.canvas));
    EXPECT_EQ(StoredOnDisk(), "1");
    rt.Step(FRAME);
    ASSERT_GE(journal.lines.size(), 3u);
    EXPECT_EQ(journal.lines[0], "hub awake");
    EXPECT_EQ(journal.lines[1], "Game.Awake");
    EXPECT_TRUE(launched.empty());
}

TEST_F(ConsentFlow, WhereADialogAppliesOrIsUndeterminedThePlayerIsAskedAndAccepts) {
    for (ConsentDialogState state : {ConsentDialogState::Applies, ConsentDialogState::Unknown}) {
        SCOPED_TRACE(sdk::ads::ConsentDialogStateName(state));
        engine::Runtime local;  // a fresh install each time
        support::TempFolder data;
        engine::PlayerPrefs::Open(data.path);
        local.application().launcher = rt.application().launcher;
        journal = {};
        launched.clear();
        sdk::ads::StandInAdSettings settings;
        settings.consentDialogState = state;
        Build(local, sdk::ads::StandInAdNetwork::Attach(local, settings));
        local.StepSeconds(1.0, FRAME);
        ASSERT_TRUE(Shown(screen.panel));
        EXPECT_FALSE(Shown(screen.loading));
        EXPECT_TRUE(journal.lines.empty());

        // The privacy page opens; the question stays.
        Click(screen.privacy);
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", PRIVACY_PAGE}}));
        local.StepSeconds(0.5, FRAME);
        EXPECT_TRUE(Shown(screen.panel));
        EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey(KEY));
        EXPECT_TRUE(journal.lines.empty());

        Click(screen.accept);
        EXPECT_EQ(support::ReadRow(data / engine::PlayerPrefs::FILE_NAME, std::string(KEY)).text, "1");
        EXPECT_FALSE(Shown(screen.canvas));
        EXPECT_TRUE(IsSetUp());
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"hub awake", "Game.Awake"}));
        local.Step(FRAME);
        EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "Game.Start"), journal.lines.end());
    }
}

TEST_F(ConsentFlow, TheGateHoldsEveryStageThenTheStartUpRunsInItsUsualOrder) {
    // The same scene without a consent screen, for the order its start-up keeps.
    std::vector<std::string> usual;
    {
        engine::Runtime other;
        sdk::ads::StandInAdSettings settings;
        settings.noticeDelaySeconds = 0;
        Build(other, sdk::ads::StandInAdNetwork::Attach(other, settings), /*withConsent=*/false);
        other.StepFrames(120, FRAME);
        usual = journal.lines;
        journal = {};
    }
    ASSERT_GE(usual.size(), 3u);

    Build(StandIn(ConsentDialogState::Applies, 0));
    rt.StepSeconds(3.0, FRAME);
    rt.SendPause(true);
    rt.SendPause(false);
    EXPECT_TRUE(journal.lines.empty());  // no awake, start, event or pause reached anyone
    Click(screen.accept);
    rt.StepFrames(120, FRAME);
    // The stages and the queued start-up events keep their order exactly; the answers that come
    // later (ad network, time server, the one-second tick) come in whatever order they arrive.
    auto split = [](const std::vector<std::string>& lines) {
        auto start = std::find(lines.begin(), lines.end(), "Game.Start");
        auto end = start == lines.end() ? start : start + 1;
        std::vector<std::string> first(lines.begin(), end), later(end, lines.end());
        std::sort(later.begin(), later.end());
        return std::pair{first, later};
    };
    EXPECT_EQ(split(journal.lines), split(usual));
    // The desktop's analytics SDKs come up after their answer time, so their events follow the start.
    EXPECT_EQ(split(usual).first, (std::vector<std::string>{"hub awake", "Game.Awake", "Game.Start"}));
    const std::vector<std::string>& later = split(usual).second;
    for (const char* event : {"event: Service.FIREBASE_LOADED", "event: Service.FACEBOOK_LOADED"})
        EXPECT_NE(std::find(later.begin(), later.end(), event), later.end()) << event;
}

TEST_F(ConsentFlow, TheSdkAnswerChangesTheScreenAndReleasesTheStartUpOnTheMainThreadOnly) {
    for (ConsentDialogState state : {ConsentDialogState::Applies, ConsentDialogState::DoesNotApply}) {
        SCOPED_TRACE(sdk::ads::ConsentDialogStateName(state));
        engine::Runtime local;
        journal = {};
        auto network = std::make_shared<svctest::ScriptedAdSdk>();
        Build(local, network);
        screen.panel->AddComponent<ShownWitness>().journal = &journal;
        screen.canvas->AddComponent<ShownWitness>().journal = &journal;
        local.Step(FRAME);
        ASSERT_EQ(network->Count("InitializeSdk"), 1);

        std::thread sdkThread([&] { network->ReportInitialized({"DE", state}); });
        sdkThread.join();
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_FALSE(Shown(screen.panel));
        EXPECT_TRUE(Shown(screen.loading));
        EXPECT_FALSE(IsSetUp());

        local.Step(FRAME);
        ASSERT_FALSE(journal.lines.empty());
        if (state == ConsentDialogState::Applies) {
            EXPECT_TRUE(Shown(screen.panel));
            EXPECT_FALSE(Shown(screen.loading));
        } else {
            EXPECT_TRUE(IsSetUp());
            EXPECT_EQ(journal.lines.front(), "CanvasConsent hidden");
        }
        for (std::thread::id id : journal.threads) EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(ConsentFlow, TheSpinnerTurnsOnUnscaledTimeShownOrNot) {
    rt.time().timeScale = 0;
    Build(StandIn(ConsentDialogState::DoesNotApply));
    auto angleAfter = [](int frames) {
        return engine::Quat::AngleAxis(ConsentController::LOADING_DEGREES_PER_SECOND * FRAME * frames,
                                       ConsentController::LOADING_AXIS);
    };
    // One turn per frame from the first frame on, though game time stands still.
    rt.StepFrames(20, FRAME);
    EXPECT_LT(engine::Angle(screen.loading->transform().localRotation(), angleAfter(20)), 0.01f);
    EXPECT_GT(engine::Angle(screen.loading->transform().localRotation(), engine::Quat::identity()), 49.9f);
    rt.StepSeconds(1.0, FRAME);  // the network answers; the screen goes away
    ASSERT_FALSE(Shown(screen.canvas));
    const engine::Quat hidden = screen.loading->transform().localRotation();
    rt.StepFrames(12, FRAME);
    EXPECT_LT(engine::Angle(screen.loading->transform().localRotation(), hidden * angleAfter(12)), 0.01f);
}

TEST_F(ConsentFlow, InsideTheEditorNoSdkIsAskedAndThePlayerIsAskedAtOnce) {
    rt.application().isEditor = true;
    auto network = std::make_shared<svctest::ScriptedAdSdk>();
    Build(network);
    EXPECT_TRUE(Shown(screen.panel));
    EXPECT_EQ(network->Count("InitializeSdk"), 0);
    rt.Step(FRAME);
    Click(screen.accept);
    EXPECT_TRUE(IsSetUp());
    EXPECT_EQ(StoredOnDisk(), "1");
}

TEST_F(ConsentFlow, AScreenWithoutAnAcceptButtonDoesNotHoldTheGameForever) {
    auto network = std::make_shared<svctest::ScriptedAdSdk>();
    rt.LoadScene("s", [&](engine::Scene& s) {
        AddStaticServices(s, MakeConfigWithAdIds());
        engine::GameObject& root = s.CreateRoot("Consent");
        consent = &root.AddComponent<ConsentController>();
        screen = ConsentScreenBuilder::Build(root);
        screen.accept = nullptr;
        consent->UseScreen(screen);
        consent->adNetworkSdk = network;
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    network->ReportInitialized({"DE", ConsentDialogState::Applies});
    rt.Step(FRAME);
    EXPECT_TRUE(IsSetUp());
    EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey(KEY));
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "ConsentController: the consent screen has no accept button; the game "
                        "goes on without an answer"),
              1);
}
