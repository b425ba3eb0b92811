/*
 * Checks that what components reach through static calls (controllers, pooled records, the event
 * bus, the clock source, preferences, the services hub) belongs to the current engine runtime.
 * Filled puts a recognisable value into each of them and ExpectAll reads the values back. One test
 * nests a second runtime and expects defaults inside it and the old values after it, one watches
 * the order of teardown, and one makes the calls with no runtime at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/base/TemplateHelper.h"
#include "core/data/DateTime.h"
#include "core/data/IServicesHub.h"
#include "core/event/EventController.h"
#include "core/templates/_EmptyController.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"
#include "support/LogCapture.h"

using namespace Zorvo;

namespace {

// The tests write 3 or 4, so reading 7 means that the pool has just made a new record.
struct Record {
    int level = 7;
};

// Lies in the past, so the real clock cannot return it by chance.
const DateTime FIXED = DateTime::FromLocal(2001, 2, 3, 4, 5, 6);

class Finder : public BaseBehaviour {
public:
    struct Marker : engine::Component {};
    Marker* Find() { return SingleFind<Marker>(); }
};

// Reads the registries from its OnDestroy, as a component going down with its scene would.
class TeardownWitness : public engine::Component {
public:
    // Written to during teardown, so the vector has to outlive the runtime.
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override {
        if (!journal) return;
        // Asking a pool that has lost the record would give a new one with level 7, so the value
        // is tested and not the pointer.
        journal->push_back(Pool::Get<Record>()->level == 4 ? "record still there" : "record gone");
        journal->push_back(Controllers::Get<_EmptyController>() ? "controller still there" : "controller gone");
    }
};

// Fills every registry of the current runtime.
struct Filled {
    // `rt` has to be the current runtime: everything after LoadScene goes through static calls
    // that do not name it.
    explicit Filled(engine::Runtime& rt) {
        rt.LoadScene("s", [&](engine::Scene& s) {
            s.CreateRoot("Bus").AddComponent<EventController>();
            controller = &s.CreateRoot("C").AddComponent<_EmptyController>();
            marker = &s.CreateRoot("M").AddComponent<Finder::Marker>();
            finder = &s.CreateRoot("F").AddComponent<Finder>();
        });
        controller->LocateController();
        Pool::Get<Record>()->level = 3;
        EXPECT_EQ(finder->Find(), marker);
        DateTime::SetNowSource([] { return FIXED; });
        engine::PlayerPrefs::Instance().SetInt("k", 1);
        // Building the hub is enough to make it current; ExpectAll relies on that.
        hub = std::make_unique<support::FakeHub>();
    }
    void ExpectAll() const {
        EXPECT_EQ(Controllers::Get<_EmptyController>(), controller);
        EXPECT_EQ(Pool::Get<Record>()->level, 3);
        EXPECT_NE(EventController::Instance(), nullptr);
        EXPECT_EQ(finder->Find(), marker);
        EXPECT_EQ(DateTime::Now(), FIXED);
        EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("k"), 1);
        EXPECT_EQ(IServicesHub::Current(), hub.get());
    }

    // The scene owns these three, so they are valid only while its runtime lives.
    _EmptyController* controller = nullptr;
    Finder::Marker* marker = nullptr;
    Finder* finder = nullptr;
    std::unique_ptr<support::FakeHub> hub;
};

}  // namespace

TEST(RuntimeRegistries, ANewRuntimeStartsCleanAndTheOuterOnesComeBack) {
    engine::Runtime outer;
    Filled filled(outer);
    filled.ExpectAll();
    {
        engine::Runtime inner;
        EXPECT_EQ(Controllers::Get<_EmptyController>(), nullptr);
        EXPECT_EQ(Pool::Get<Record>()->level, 7);
        EXPECT_EQ(EventController::Instance(), nullptr);
        EXPECT_EQ(EventController::StaticObjects(), nullptr);
        // A second Finder is needed because the one in `filled` belongs to the outer scene.
        Finder& here = inner.activeScene().CreateRoot("F").AddComponent<Finder>();
        EXPECT_EQ(here.Find(), nullptr);  // the outer scene's marker is not this runtime's to find
        EXPECT_NE(DateTime::Now(), FIXED);
        EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("k"));
        EXPECT_EQ(engine::DataPaths::Current(), "");
        EXPECT_EQ(IServicesHub::Current(), nullptr);
    }
    // The level is 3 again although the inner runtime's pool held a record with 7.
    filled.ExpectAll();
}

TEST(RuntimeRegistries, GoWithTheirRuntimeAfterItsScenes) {
    std::vector<std::string> journal;
    std::weak_ptr<Record> record;
    {
        engine::Runtime rt;
        rt.activeScene().CreateRoot("c").AddComponent<_EmptyController>().LocateController();
        rt.activeScene().CreateRoot("w").AddComponent<TeardownWitness>().journal = &journal;
        Pool::Get<Record>()->level = 4;
        // Held weakly, so that the pool alone decides how long the record lives.
        record = Pool::GetShared<Record>();
    }
    EXPECT_TRUE(record.expired());
    // The scene went first (its roots newest first: the witness before the controller), the
    // registries after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"record still there", "controller still there"}));
}

TEST(RuntimeRegistries, WithoutARuntimeCallsAreSafe) {
    // A runtime left over from another test would answer the calls below and make them prove
    // nothing.
    ASSERT_EQ(engine::Runtime::TryCurrent(), nullptr);
    support::LogCapture log;
    EXPECT_NE(Pool::Get<Record>(), nullptr);  // the process's own registry
    EXPECT_EQ(Controllers::Get<_EmptyController>(), nullptr);
    EventController::RaiseEvent("NONE");  // no bus: reaches nobody
    EXPECT_EQ(EventController::Instance(), nullptr);
    engine::GameObject prefab("prefab");
    EXPECT_EQ(TemplateHelper::Clone(&prefab), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "TemplateHelper: no engine runtime, nothing is copied"), 1);
}
