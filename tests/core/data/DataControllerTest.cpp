#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventList.h"
#include "tests/core/data/DataTestSupport.h"

using namespace Zorvo;
using datatest::AppRun;
using storage_test::TempFolder;

namespace {

std::string PrefsFile(const TempFolder& dir) { return dir.path + "/" + engine::PlayerPrefs::FILE_NAME; }

std::string PlayerDataName() {
    return SecureCodec::For(storage_test::ShippedParams())->PreferenceName(DataController::PLAYER_DATA_KEY);
}

// The player record as the file on disk holds it now, read through a second connection.
std::optional<PlayerSecret> OnDisk(const TempFolder& dir) {
    engine::PlayerPrefs disk;
    if (!disk.OpenFile(PrefsFile(dir))) return std::nullopt;
    SecureCodec::Decoded d = SecureCodec::For(storage_test::ShippedParams())->Decode(disk.GetString(PlayerDataName()));
    if (d.failure != SecureCodec::Failure::None) return std::nullopt;
    return JsonModule().FromJson<PlayerSecret>(d.text);
}

// Raises "SAVE_DATA" three times from its own Update when armed, noting how many saves had happened.
class Raiser : public engine::Component {
public:
    explicit Raiser(datatest::TestServicesHub** hub_) : hub(hub_) {}
    void Update() override {
        if (!armed) return;
        armed = false;
        for (int i = 0; i < 3; ++i) EventController::RaiseEvent(EventList::SAVE_DATA);
        savesDuringFrame = (*hub)->saveCount;
    }
    datatest::TestServicesHub** hub;
    bool armed = false;
    int savesDuringFrame = -1;
};

class Heard : public _BaseBehaviour, public IEventListener {
public:
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override { events.emplace_back(gameEvent); }
    std::vector<std::string> events;
};

struct Extra {
    int32_t coins = 3;
    static constexpr auto Fields() { return std::tuple{Field{"coins", &Extra::coins}}; }
};

}  // namespace

TEST(DataController, FirstStartMakesAFreshRecordAndTheNextStartOfTheFolderContinuesIt) {
    TempFolder dir;
    {
        coretest::LogCapture log;
        Heard* heard = nullptr;
        AppRun run(dir.path, [&](engine::GameObject& bus) { heard = &bus.AddChild("Heard").AddComponent<Heard>(); });
        ASSERT_TRUE(run.opened);
        EXPECT_EQ(Controllers::Get<DataController>(), run.data);
        PlayerSecret& p = run.player();
        EXPECT_EQ(p.level, 1);
        EXPECT_EQ(p.levelTracking, 1);
        EXPECT_EQ(p.session, 1);
        EXPECT_TRUE(p.IsFirstTime());
        EXPECT_TRUE(p.dictUserVersion.empty());
        EXPECT_EQ(p.lastVersion, engine::Application::Get().version);
        EXPECT_EQ(log.Count(engine::LogType::Log, "Application.version " + engine::Application::Get().version), 1);
        EXPECT_EQ(heard->events, std::vector<std::string>{"NONE"});  // raised at the start stage
        EXPECT_EQ(run.hub->saveCount, 0);
        EXPECT_FALSE(OnDisk(dir).has_value());

        p.level = 4;
        p.AddLevel();
        p.AddUserVersion("0.1.0", "7", false);
    }  // the quit notice saves
    std::optional<PlayerSecret> saved = OnDisk(dir);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->level, 5);
    EXPECT_EQ(saved->session, 1);
    EXPECT_NE(saved->startTickPlayTime, 0);

    AppRun second(dir.path);
    EXPECT_EQ(second.player().session, 2);
    EXPECT_EQ(second.player().level, 5);
    EXPECT_FALSE(second.player().IsFirstTime());
    EXPECT_EQ(second.player().dictUserVersion.at("0.1.0"), "7");
    EXPECT_EQ(second.player().lastTickPlayTime, 0);
    EXPECT_EQ(second.player().startTickPlayTime, saved->startTickPlayTime);
}

TEST(DataController, SaveRequestsOfOneFrameWriteOnceAtItsEnd) {
    TempFolder dir;
    Raiser* raiser = nullptr;
    datatest::TestServicesHub* hub = nullptr;
    AppRun run(dir.path, [&](engine::GameObject& bus) { raiser = &bus.AddComponent<Raiser>(&hub); });
    hub = run.hub.get();
    run.player().level = 9;
    raiser->armed = true;
    run.Frame();
    EXPECT_EQ(raiser->savesDuringFrame, 0);
    EXPECT_EQ(hub->saveCount, 1);
    EXPECT_TRUE(hub->lastSaveOk);
    EXPECT_FALSE(run.data->isNeedSaveData());
    ASSERT_TRUE(OnDisk(dir).has_value());
    EXPECT_EQ(OnDisk(dir)->level, 9);
    run.Frame();
    EXPECT_EQ(hub->saveCount, 1);

    // Going to the background saves; coming back does not; quitting does.
    run.rt->SendPause(true);
    EXPECT_EQ(hub->saveCount, 2);
    run.rt->SendPause(false);
    EXPECT_EQ(hub->saveCount, 2);
    run.rt->SendQuit();
    EXPECT_EQ(hub->saveCount, 3);

    // A request still pending when the controller is destroyed is written then.
    run.player().level = 10;
    EventController::RaiseEvent(EventList::SAVE_DATA);
    run.rt->DestroyImmediate(run.data->gameObject());
    EXPECT_EQ(hub->saveCount, 4);
    EXPECT_EQ(OnDisk(dir)->level, 10);
}

TEST(DataController, DebugResetStopsEverySave) {
    // The flag on the record the controller took at awake, or on one an A/B test registered since.
    for (bool replacedByAbTest : {false, true}) {
        TempFolder dir;
        AppRun run(dir.path);
        run.player().level = 3;
        run.data->SaveData();
        ASSERT_EQ(run.hub->saveCount, 1);

        if (replacedByAbTest) {
            Pool::Set(std::make_shared<Zorvo::Game>());
            EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST);
        }
        Pool::Get<Zorvo::Game>()->isDebugReset = true;
        run.player().level = 8;
        EventController::RaiseEvent(EventList::SAVE_DATA);
        run.Frame();
        EXPECT_FALSE(run.data->isNeedSaveData());
        run.rt->SendPause(true);
        run.rt->SendQuit();
        run.data->SaveData();
        EXPECT_EQ(run.hub->saveCount, 1) << replacedByAbTest;
        ASSERT_TRUE(OnDisk(dir).has_value());
        EXPECT_EQ(OnDisk(dir)->level, 3);
        run.rt.reset();  // the quit at the end of the run writes nothing either
        EXPECT_EQ(OnDisk(dir)->level, 3);
    }
}

TEST(DataController, DamagedPlayerDataLoadsFreshWithAWarningAndTheNextSaveRepairsIt) {
    std::shared_ptr<const SecureCodec> codec = SecureCodec::For(storage_test::ShippedParams());
    ASSERT_NE(codec, nullptr);
    struct Case {
        const char* what;
        std::function<std::string(const std::string& stored)> damage;
    };
    const std::vector<Case> cases = {
        {"one byte changed",
         [](std::string s) {
             char& c = s[s.size() / 3];
             c = c == 'A' ? 'B' : 'A';
             return s;
         }},
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"garbage", [](const std::string&) { return std::string("not a protected entry \x01\xff"); }},
        {"not JSON", [&](const std::string&) { return *codec->Encode(R"({"level":)"); }},
        {"not an object", [&](const std::string&) { return *codec->Encode("[1,2,3]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        {
            AppRun run(dir.path);
            run.player().level = 7;
        }
        {
            engine::PlayerPrefs raw;
            ASSERT_TRUE(raw.OpenFile(PrefsFile(dir)));
            std::string stored = raw.GetString(PlayerDataName());
            ASSERT_FALSE(stored.empty());
            raw.SetString(PlayerDataName(), c.damage(stored));
            ASSERT_TRUE(raw.Save());
        }
        storage_test::LogCapture log;
        AppRun run(dir.path);
        EXPECT_EQ(run.player().level, 1);
        EXPECT_EQ(run.player().session, 1);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("\"PlayerData\""), std::string::npos) << log.warnings[0];

        run.data->SaveData();
        std::optional<PlayerSecret> repaired = OnDisk(dir);
        ASSERT_TRUE(repaired.has_value());
        EXPECT_EQ(repaired->level, 1);
        EXPECT_EQ(repaired->session, 1);
    }
}

TEST(DataController, ExtraRecordsAreWrittenAtEverySaveAndLoadedOnRequest) {
    TempFolder dir;
    AppRun run(dir.path);
    auto extra = std::make_shared<Extra>();
    extra->coins = 11;
    run.data->SetAutoSaveObject("Extra", extra);
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 3);  // nothing stored yet: a default record
    run.data->SaveData();
    extra->coins = 12;
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 11);
    EXPECT_EQ(Pool::Get<Extra>()->coins, 3);  // the loaded record is not registered

    // Replacing the entry writes the new record under the same key.
    auto other = std::make_shared<Extra>();
    other->coins = 20;
    run.data->SetAutoSaveObject("Extra", other);
    run.data->SaveData();
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 20);
    EXPECT_EQ(run.hub->DataSecure().GetObject<Extra>("Extra", {}).coins, 20);

    storage_test::LogCapture log;
    run.data->SetAutoSaveObject<Extra>("Extra", nullptr);
    EXPECT_EQ(log.warnings.size(), 1u);
    other->coins = 21;
    run.data->SaveData();
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 20);
}

TEST(DataController, WithoutAHubItStartsFreshAndSaysWhatCannotBeSaved) {
    coretest::ResetCoreStatics();
    storage_test::ScopedPrefs prefs;
    ASSERT_EQ(IServicesHub::Current(), nullptr);
    storage_test::LogCapture log;
    {
        engine::Runtime rt;
        rt.LoadScene("game", [](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<EventController>();
            bus.AddChild("DataController").AddComponent<DataController>();
        });
        rt.Step(1.0f / 60.0f);
        EXPECT_EQ(Pool::Get<PlayerSecret>()->session, 1);
        EventController::RaiseEvent(EventList::SAVE_DATA);
        rt.Step(1.0f / 60.0f);
    }
    auto contains = [&](const std::string& what) {
        int n = 0;
        for (auto& e : log.errors) n += e.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(contains("no services hub; cannot load the player record"), 1);
    EXPECT_EQ(contains("no services hub; cannot save the player record"), 1);
    EXPECT_EQ(prefs.prefs().size(), 0u);
    coretest::ResetCoreStatics();
}
