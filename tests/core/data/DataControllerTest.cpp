/*
 * Tests the life of the saved player record through DataController: a fresh start, saving, and
 * loading it again. Most tests build an AppRun over a temporary folder, which opens the
 * preferences file, wakes the event bus with the controller and runs one frame; its end sends the
 * quit notice, which saves. The result is then read from disk through a separate connection, or by
 * a second AppRun over the same folder. The later tests damage the entry, push values out of
 * range, block the file or leave out the hub, and check what is loaded, logged and written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventList.h"
#include "support/FolderFaults.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"
#include "tests/core/data/DataTestSupport.h"

using namespace Zorvo;
using datatest::AppRun;
using support::TempFolder;

namespace {

std::string PrefsFile(const TempFolder& dir) { return dir.path + "/" + engine::PlayerPrefs::FILE_NAME; }

// Entries are not stored under their plain key. Tests that touch the raw row need the name the
// codec derives, from the same parameters the running store uses.
std::string PlayerDataName() {
    return SecureCodec::For(support::ShippedParams())->PreferenceName(DataController::PLAYER_DATA_KEY);
}

std::string PreferenceName(std::string_view key) {
    return SecureCodec::For(support::ShippedParams())->PreferenceName(key);
}

// The text of a protected entry as the file on disk holds it now, read through a second connection.
std::optional<std::string> EntryOnDisk(const TempFolder& dir, std::string_view key) {
    // A separate object and not the shared instance, so changes that are still unsaved in the
    // running store do not show up here.
    engine::PlayerPrefs disk;
    if (!disk.OpenFile(PrefsFile(dir))) return std::nullopt;
    SecureCodec::Decoded d = SecureCodec::For(support::ShippedParams())->Decode(disk.GetString(PreferenceName(key)));
    // A file that cannot be opened and an entry that does not decode both end as nullopt; the
    // caller cannot tell them apart.
    if (d.failure != SecureCodec::Failure::None) return std::nullopt;
    return d.text;
}

std::optional<PlayerSecret> OnDisk(const TempFolder& dir) {
    std::optional<std::string> text = EntryOnDisk(dir, DataController::PLAYER_DATA_KEY);
    return text ? JsonModule().FromJson<PlayerSecret>(*text) : std::nullopt;
}

// Writes `record` as the saved player record of the folder, as an earlier run would have.
void SaveRecord(const TempFolder& dir, const PlayerSecret& record) {
    engine::Runtime earlier;  // that run, with a store of its own
    auto file = std::make_unique<engine::PlayerPrefs>();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file->OpenFile(PrefsFile(dir)));
    // The secure module is given no store of its own and works on the current one, so the file has
    // to be installed before the module writes.
    engine::PlayerPrefs::SetInstance(std::move(file));
    JsonModule json;
    SecurePrefsModule secure(json, support::ShippedParams());
    // Goes round the controller, so the values of the range test reach the file exactly as they
    // were spoiled.
    secure.SetObject(DataController::PLAYER_DATA_KEY, record);
    ASSERT_TRUE(secure.Save());
}

int Containing(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

// Raises "SAVE_DATA" three times from its own Update when armed, noting how many saves had happened.
class Raiser : public engine::Component {
public:
    // Takes the address of the hub pointer because the component is made while AppRun is still
    // being built, before the test has a hub to give. The pointer must be set before `armed` is.
    explicit Raiser(support::FakeHub** hub_) : hub(hub_) {}
    void Update() override {
        if (!armed) return;
        armed = false;
        for (int i = 0; i < 3; ++i) EventController::RaiseEvent(EventList::SAVE_DATA);
        // Read while Update is still running, so a save made directly by one of the three events
        // would be counted here.
        savesDuringFrame = (*hub)->saves;
    }
    support::FakeHub** hub;
    bool armed = false;
    // Stays at -1 if Update never ran armed, which a count of 0 would hide.
    int savesDuringFrame = -1;
};

class Heard : public _BaseBehaviour, public IEventListener {
public:
    bool IsActive() const override { return gameObject()->activeSelf(); }
    // The name arrives as a view, so a string is built from it to keep it beyond the call.
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override { events.emplace_back(gameEvent); }
    std::vector<std::string> events;
};

struct Extra {
    // Differs from every number the tests store, so 3 means that a default record came back.
    int32_t coins = 3;
    static constexpr auto Fields() { return std::tuple{Field{"coins", &Extra::coins}}; }
};

}  // namespace

TEST(DataController, FirstStartMakesAFreshRecordAndTheNextStartOfTheFolderContinuesIt) {
    TempFolder dir;
    {
        support::LogCapture log;
        Heard* heard = nullptr;
        // The listener has to go in through the callback: AppRun runs its first frame in the
        // constructor, and the event raised there would be missed by anything added later.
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
        // Starting up only creates the record in memory. Nothing is on disk until something asks
        // for a save.
        EXPECT_EQ(run.hub->saves, 0);
        EXPECT_FALSE(OnDisk(dir).has_value());

        // 4 plus one AddLevel makes the 5 expected on disk and in the second run.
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
    // The first run saved session 1 and this start counts one more.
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
    support::FakeHub* hub = nullptr;
    // `hub` is still null here; only its address is passed on, and the next line fills it before
    // the raiser is armed.
    AppRun run(dir.path, [&](engine::GameObject& bus) { raiser = &bus.AddComponent<Raiser>(&hub); });
    hub = run.hub.get();
    run.player().level = 9;
    raiser->armed = true;
    run.Frame();
    // Three requests were raised and none had saved by the end of Update; the single save follows
    // later in the same frame.
    EXPECT_EQ(raiser->savesDuringFrame, 0);
    EXPECT_EQ(hub->saves, 1);
    EXPECT_TRUE(hub->lastSaveOk);
    EXPECT_FALSE(run.data->isNeedSaveData());
    ASSERT_TRUE(OnDisk(dir).has_value());
    EXPECT_EQ(OnDisk(dir)->level, 9);
    // With no new request, a further frame must leave the count at 1.
    run.Frame();
    EXPECT_EQ(hub->saves, 1);

    // Going to the background saves; coming back does not; quitting does.
    run.rt->SendPause(true);
    EXPECT_EQ(hub->saves, 2);
    run.rt->SendPause(false);
    EXPECT_EQ(hub->saves, 2);
    run.rt->SendQuit();
    EXPECT_EQ(hub->saves, 3);

    // A request still pending when the controller is destroyed is written then.
    run.player().level = 10;
    EventController::RaiseEvent(EventList::SAVE_DATA);
    // No frame has run since the request, so only the controller's destruction can write level 10.
    // `run.data` must not be used after this line.
    run.rt->DestroyImmediate(run.data->gameObject());
    EXPECT_EQ(hub->saves, 4);
    EXPECT_EQ(OnDisk(dir)->level, 10);
}

TEST(DataController, PauseAndQuitEndWithTheirSaveOnDiskWhenTheStoreSavesInTheBackground) {
    struct Case {
        const char* notice;
        void (*send)(engine::Runtime& rt);
    } cases[] = {
        {"pause", [](engine::Runtime& rt) { rt.SendPause(true); }},
        {"quit", [](engine::Runtime& rt) { rt.SendQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        TempFolder dir;
        AppRun run(dir.path);
        // With this on, a save may still be under way when the call that asked for it returns.
        engine::PlayerPrefs::Instance().SetBackgroundSaves(true);
        run.player().level = 30;
        c.send(*run.rt);
        // Checked at once, without WaitForSaves: the notice itself has to wait for the write,
        // because the system may suspend or end the process straight after it.
        EXPECT_FALSE(engine::PlayerPrefs::Instance().hasUnsavedChanges());
        ASSERT_TRUE(OnDisk(dir).has_value());
        EXPECT_EQ(OnDisk(dir)->level, 30);
    }
}

TEST(DataController, DebugResetStopsEverySave) {
    // The flag on the record the controller took at awake, on one an A/B test registered since, or on
    // only one of the two: in every case neither the player's record nor the hub's reaches the file.
    enum class Flag { Held, RegisteredByAbTest, OnlyHeld, OnlyRegistered };
    for (Flag flag : {Flag::Held, Flag::RegisteredByAbTest, Flag::OnlyHeld, Flag::OnlyRegistered}) {
        SCOPED_TRACE(static_cast<int>(flag));
        TempFolder dir;
        AppRun run(dir.path);
        // Level 3 is the reference on disk. The test later sets 8, so a save that slips through
        // shows up as a changed level.
        run.player().level = 3;
        run.data->SaveData();
        ASSERT_EQ(run.hub->saves, 1);
        const std::optional<std::string> hubRecord = EntryOnDisk(dir, support::FakeHub::SERVICE_DATA_KEY);
        ASSERT_TRUE(hubRecord.has_value());

        auto flagged = std::make_shared<Zorvo::Game>();
        flagged->isDebugReset = true;
        switch (flag) {
            // The pool and the controller share one record in this case, so the flag reaches both.
            case Flag::Held: Pool::Get<Zorvo::Game>()->isDebugReset = true; break;
            case Flag::RegisteredByAbTest:
                // Registering replaces the record in the pool only; the event makes the controller
                // take the new one.
                Pool::Set(flagged);
                EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST);
                break;
            case Flag::OnlyHeld:
                Pool::Get<Zorvo::Game>()->isDebugReset = true;
                Pool::Set(std::make_shared<Zorvo::Game>());  // registered without the event
                break;
            // The reverse of OnlyHeld: the controller keeps its unflagged record and the flag is
            // visible only through the pool.
            case Flag::OnlyRegistered: Pool::Set(flagged); break;
        }
        run.player().level = 8;
        EventController::RaiseEvent(EventList::SAVE_DATA);
        run.Frame();
        // The request is dropped, not left pending, so no later frame can pick it up.
        EXPECT_FALSE(run.data->isNeedSaveData());
        run.rt->SendPause(true);
        run.rt->SendQuit();
        run.data->SaveData();
        EXPECT_EQ(run.hub->saves, 1);
        // Whatever else flushes the store later (the end of the session does) finds nothing pending.
        EXPECT_FALSE(engine::PlayerPrefs::Instance().hasUnsavedChanges());
        engine::PlayerPrefs::Instance().Save();
        ASSERT_TRUE(OnDisk(dir).has_value());
        EXPECT_EQ(OnDisk(dir)->level, 3);
        EXPECT_EQ(EntryOnDisk(dir, support::FakeHub::SERVICE_DATA_KEY), hubRecord);
        // Ended here and not by leaving the scope, because the folder has to exist for the last
        // check.
        run.rt.reset();  // the quit at the end of the run writes nothing either
        EXPECT_EQ(OnDisk(dir)->level, 3);
    }
}

TEST(DataController, DamagedPlayerDataLoadsFreshAndIsKeptAsideBeforeTheSaveOverwritesIt) {
    std::shared_ptr<const SecureCodec> codec = SecureCodec::For(support::ShippedParams());
    ASSERT_NE(codec, nullptr);
    struct Case {
        const char* what;
        // A std::function, since the last two cases capture the codec.
        std::function<std::string(const std::string& stored)> damage;
    };
    // The first three cases spoil the stored entry itself. The last two encode properly but carry
    // text that is no player record, a cut-off object and an array, so the failure comes only
    // after decoding.
    const std::vector<Case> cases = {
        {"one byte changed",
         [](std::string s) {
             char& c = s[s.size() / 3];
             // Picks a letter that differs from the present one, so the entry really changes: an A
             // becomes B, anything else becomes A.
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
        std::string damaged;
        {
            // Opened after the first run has ended and saved level 7, so nothing overwrites the
            // damage before the next start.
            engine::PlayerPrefs raw;
            ASSERT_TRUE(raw.OpenFile(PrefsFile(dir)));
            std::string stored = raw.GetString(PlayerDataName());
            ASSERT_FALSE(stored.empty());
            damaged = c.damage(stored);
            raw.SetString(PlayerDataName(), damaged);
            ASSERT_TRUE(raw.Save());
        }
        support::LogCapture log;
        AppRun run(dir.path);
        // 1 and not 7: the damaged record is given up as a whole, and the session count starts
        // again too.
        EXPECT_EQ(run.player().level, 1);
        EXPECT_EQ(run.player().session, 1);
        EXPECT_TRUE(log.warnings.empty());
        const std::string copy = "PlayerPrefs.damaged.1." + PlayerDataName();
        EXPECT_EQ(Containing(log.errors, "\"PlayerData\""), 1);
        // One error line has to name both the copy and the file, so that the old value can be
        // found.
        EXPECT_EQ(Containing(log.errors, "\"" + copy + "\" in \"" + PrefsFile(dir) + "\""), 1);

        run.data->SaveData();
        std::optional<PlayerSecret> repaired = OnDisk(dir);
        ASSERT_TRUE(repaired.has_value());
        EXPECT_EQ(repaired->level, 1);
        EXPECT_EQ(repaired->session, 1);
        // Compared as raw text, without decoding. It must still be there after the save above has
        // replaced the entry under its usual name.
        EXPECT_EQ(support::ReadRow(PrefsFile(dir), copy).text, damaged) << "the damaged value, as it was";
    }
}

TEST(DataController, PlayerDataStoredUnderAnotherKindIsStillRead) {
    TempFolder dir;
    {
        AppRun run(dir.path);
        run.player().level = 20;
    }
    // Only the kind column changes and the text stays intact, so the record must load with level
    // 20 and a warning in place of an error.
    support::Sql(PrefsFile(dir), "UPDATE prefs SET kind = 0 WHERE key = '" + PlayerDataName() + "'");
    {
        support::LogCapture log;
        AppRun run(dir.path);
        EXPECT_EQ(run.player().level, 20);
        EXPECT_EQ(run.player().session, 2);
        EXPECT_EQ(Containing(log.errors, "PlayerPrefs"), 0);
        EXPECT_EQ(Containing(log.warnings, PlayerDataName()), 1);
    }
    // The quit at the end of the run above has rewritten the row, which brings its kind back to 2.
    EXPECT_EQ(support::ReadRow(PrefsFile(dir), PlayerDataName()).kind, 2) << "the next save writes it right";
    EXPECT_EQ(OnDisk(dir)->level, 20);
}

TEST(DataController, SavedValuesOutOfRangeAreBroughtIntoRangeOnLoad) {
    constexpr int32_t BIG = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        std::function<void(PlayerSecret&)> spoil;
        std::function<void(const PlayerSecret&)> check;
    } cases[] = {
        {"level 0", [](PlayerSecret& p) { p.level = 0; }, [](const PlayerSecret& p) { EXPECT_EQ(p.level, 1); }},
        {"negative level", [](PlayerSecret& p) { p.level = -5; }, [](const PlayerSecret& p) { EXPECT_EQ(p.level, 1); }},
        {"the largest level", [](PlayerSecret& p) { p.level = BIG; },
         [](const PlayerSecret& p) { EXPECT_EQ(p.level, PlayerSecret::MAX_LEVEL); }},
        {"counters at their largest",
         [](PlayerSecret& p) {
             // Counters may go down to 0, while a level may not go below 1; too large a value
             // comes down to MAX_COUNT.
             p.session = BIG;
             p.countPlayLevel = BIG;
             p.sessionStartLevel = std::numeric_limits<int32_t>::min();
         },
         [](const PlayerSecret& p) {
             EXPECT_EQ(p.session, PlayerSecret::MAX_COUNT);
             EXPECT_EQ(p.countPlayLevel, PlayerSecret::MAX_COUNT);
             EXPECT_EQ(p.sessionStartLevel, 0);
         }},
        {"play times outside the calendar",
         [](PlayerSecret& p) {
             p.lastTickPlayTime = -1;
             p.startTickPlayTime = std::numeric_limits<int64_t>::max();
         },
         [](const PlayerSecret& p) {
             EXPECT_EQ(p.lastTickPlayTime, 0);
             EXPECT_EQ(p.startTickPlayTime, PlayerSecret::MAX_TICKS);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        PlayerSecret saved;
        // Both values are in range, so the warning expected below comes from the spoiled fields
        // alone.
        saved.level = 20;
        saved.session = 3;
        c.spoil(saved);
        SaveRecord(dir, saved);
        {
            support::LogCapture log;
            AppRun run(dir.path);
            c.check(run.player());
            // One warning for the whole record: the case with three spoiled counters gets a single
            // line as well.
            ASSERT_EQ(log.warnings.size(), 1u);
            EXPECT_NE(log.warnings[0].find("\"PlayerData\""), std::string::npos) << log.warnings[0];
            // Playing on from there never overflows.
            run.player().AddLevel();
            EXPECT_GE(run.player().level, 1);
            EXPECT_LE(run.player().level, PlayerSecret::MAX_LEVEL);
            EXPECT_GE(run.player().LevelSessionCount(), 1);
        }
        support::LogCapture log;
        // The quit of the run before has saved the corrected values, so this load finds nothing to
        // correct.
        AppRun next(dir.path);
        EXPECT_TRUE(log.warnings.empty()) << "what was saved is in range";
        EXPECT_GE(next.player().level, 1);
    }
}

// The store cannot be written for a while: the save of the frame fails at once, keeps its changes,
// and later frames flush them as soon as they can, with one log line for the whole incident.
TEST(DataController, SavesThatCannotBeFlushedAreRetriedOnLaterFramesUntilTheyLand) {
    using support::FolderFaults;
    struct Case {
        const char* what;
        // Whether the fault begins before the run opens the file or only once it is running.
        bool fromTheStart;
        std::function<std::function<void()>(const std::string& file, FolderFaults& faults)> begin;  // returns the end
    } cases[] = {
        {"another process holds the file", false,
         [](const std::string& file, FolderFaults&) {
             // Shared, because a std::function must be copyable and the lock has to live until the
             // returned function releases it.
             auto lock = std::make_shared<support::HeldWriteLock>(file);
             EXPECT_TRUE(lock->held);
             return [lock] { lock->Release(); };
         }},
        {"the disk fills up", false,
         [](const std::string&, FolderFaults& faults) {
             faults.Set(FolderFaults::Fault::DiskFull);
             return [&faults] { faults.Set(FolderFaults::Fault::None); };
         }},
        {"the folder is read-only from the start", true,
         [](const std::string&, FolderFaults& faults) {
             faults.Set(FolderFaults::Fault::ReadOnly);
             return [&faults] { faults.Set(FolderFaults::Fault::None); };
         }},
    };
    for (const Case& c : cases) {
        for (const bool background : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (background ? ", saving in the background" : ""));
            TempFolder dir;
            {
                AppRun first(dir.path);
                first.player().level = 20;
            }
            // Declared before `end`, which keeps a reference to it in two of the cases.
            FolderFaults faults(dir.path);
            support::LogCapture log;
            std::function<void()> end;
            if (c.fromTheStart) end = c.begin(PrefsFile(dir), faults);
            AppRun run(dir.path);
            engine::PlayerPrefs::Instance().SetBackgroundSaves(background);
            // In the background the outcome of a flush reaches the controller at a frame after the
            // save thread is done.
            auto settle = [&] {
                // Without background saving, the outcome is already known in the frame that saved.
                if (!background) return;
                engine::PlayerPrefs::Instance().WaitForSaves();
                run.Frame();
            };
            EXPECT_EQ(run.player().level, 20) << "the saved progress is played";
            if (!c.fromTheStart) end = c.begin(PrefsFile(dir), faults);

            run.player().AddLevel();
            EventController::RaiseEvent(EventList::SAVE_DATA);
            run.Frame();
            // In the background the flush may not be finished yet, so its result is checked only
            // in the direct mode.
            if (!background) {
                EXPECT_FALSE(run.hub->lastSaveOk);
            }
            settle();
            EXPECT_TRUE(run.data->isSaveWaiting());
            // Ten seconds leave room for retries, and still no second error line may appear.
            run.rt->StepSeconds(10);
            settle();
            EXPECT_TRUE(run.data->isSaveWaiting());
            EXPECT_EQ(Containing(log.errors, PrefsFile(dir)), 1) << "one line for the incident";
            EXPECT_EQ(run.hub->saves, 1) << "retries flush what is pending; they do not save afresh";

            end();
            // The fault is over, so a step as long as the longest pause between retries has to be
            // enough for a flush to land.
            run.rt->StepSeconds(DataController::SAVE_RETRY_LONGEST_SECONDS);
            settle();
            EXPECT_FALSE(run.data->isSaveWaiting());
            EXPECT_EQ(Containing(log.errors, PrefsFile(dir)), 1);
            ASSERT_TRUE(OnDisk(dir).has_value());
            EXPECT_EQ(OnDisk(dir)->level, 21);
            // The first run was session 1 and this one is 2; the retries do not count as new
            // starts.
            EXPECT_EQ(OnDisk(dir)->session, 2);
        }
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
    // Changed after the save, so reading 11 shows that LoadData goes to the store and not to the
    // registered object.
    extra->coins = 12;
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 11);
    EXPECT_EQ(Pool::Get<Extra>()->coins, 3);  // the loaded record is not registered

    // Replacing the entry writes the new record under the same key.
    auto other = std::make_shared<Extra>();
    other->coins = 20;
    run.data->SetAutoSaveObject("Extra", other);
    run.data->SaveData();
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 20);
    // Read past the controller, to show that the record lies in the protected store under the
    // plain key given to SetAutoSaveObject.
    EXPECT_EQ(run.hub->DataSecure().GetObject<Extra>("Extra", {}).coins, 20);

    support::LogCapture log;
    // Passing null ends the automatic saving under this key, with a warning. `other` then changes
    // to 21 and a save follows, but the store keeps 20.
    run.data->SetAutoSaveObject<Extra>("Extra", nullptr);
    EXPECT_EQ(log.warnings.size(), 1u);
    other->coins = 21;
    run.data->SaveData();
    EXPECT_EQ(run.data->LoadData<Extra>("Extra").coins, 20);
}

TEST(DataController, WithoutAHubItStartsFreshAndSaysWhatCannotBeSaved) {
    support::LogCapture log;
    {
        engine::Runtime rt;
        ASSERT_EQ(IServicesHub::Current(), nullptr);
        rt.LoadScene("game", [](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<EventController>();
            bus.AddChild("DataController").AddComponent<DataController>();
        });
        rt.Step(1.0f / 60.0f);
        EXPECT_EQ(Pool::Get<PlayerSecret>()->session, 1);
        EventController::RaiseEvent(EventList::SAVE_DATA);
        rt.Step(1.0f / 60.0f);
        // Neither the start nor the failed save may leave anything in the store.
        EXPECT_EQ(engine::PlayerPrefs::Instance().size(), 0u);
    }
    auto contains = [&](const std::string& what) {
        int n = 0;
        for (auto& e : log.errors) n += e.find(what) != std::string::npos;
        return n;
    };
    // Counted after the runtime has gone, so a message repeated during teardown would be caught
    // too.
    EXPECT_EQ(contains("no services hub; cannot load the player record"), 1);
    EXPECT_EQ(contains("no services hub; cannot save the player record"), 1);
}
