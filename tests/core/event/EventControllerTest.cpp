/*
 * Builds small scenes of probes in an engine runtime and checks which participants the event bus
 * finds, and in what order stages and events reach them. Probes write their calls through Note
 * into the fixture's journal. A test loads a scene, steps the runtime or raises an event, and
 * compares the journal with an expected list, so missing, extra and misplaced calls show up. Take
 * empties the journal, so set-up calls have to be taken out before a later phase is checked on its
 * own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "core/event/EventYieldWait.h"
#include "core/event/IConsentController.h"
#include "core/event/StaticObjectsContainer.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

using namespace Zorvo;
using engine::GameObject;
using engine::LogType;
using Lines = std::vector<std::string>;

// The lines of one call kind, e.g. ".Start".
static Lines Only(const Lines& lines, const std::string& suffix) {
    Lines out;
    // The length is compared first because the subtraction is unsigned: for a line shorter than
    // the suffix it would wrap round to a huge position and compare would throw.
    for (auto& l : lines)
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(l);
    return out;
}

namespace {

// Points at the running test's journal between SetUp and TearDown and is null otherwise, which
// makes Note do nothing. A global is used so that components can write without holding the
// fixture.
Lines* g_journal = nullptr;
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Takes part in everything and writes each call down as "<id>.<call>".
class Probe : public _BaseBehaviour,
              public IController,
              public IEventListener,
              public IEventAwake,
              public IEventStart,
              public IEventUpdate,
              public IEventFixedUpdate,
              public IEventLateUpdate,
              public IEventPauseApp,
              public IEventQuitApp {
public:
    explicit Probe(std::string id_) : id(std::move(id_)) {}
    std::string id;
    std::function<void(std::string_view)> onEvent;

    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override { Note(id + ".Locate"); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        // Events are joined with a colon and stages with a dot, so a search for "A:" counts the
        // events A heard and passes over "A.Update".
        Note(id + ":" + std::string(gameEvent));
        // The hook runs after the line is written, so whatever it raises or destroys appears in
        // the journal behind this probe's own entry.
        if (onEvent) onEvent(gameEvent);
    }
    void BehaviourAwake() override { Note(id + ".Awake"); }
    void BehaviourStart() override { Note(id + ".Start"); }
    // A delta time that is not positive adds a "0" to the line, as in "A.Update0". The expected
    // lists hold no such lines, so they check the delta time along with the order.
    void BehaviourUpdate(float dt) override { Note(id + ".Update" + (dt > 0 ? "" : "0")); }
    void BehaviourFixedUpdate(float dt) override { Note(id + ".Fixed" + (dt > 0 ? "" : "0")); }
    void BehaviourLateUpdate(float dt) override { Note(id + ".Late" + (dt > 0 ? "" : "0")); }
    void BehaviourPauseApp(bool isPause) override { Note(id + (isPause ? ".Pause" : ".Resume")); }
    void BehaviourQuitApp() override { Note(id + ".Quit"); }
};

// A start-stage-only participant, to check that each list is filled on its own.
class StartOnly : public _BaseBehaviour, public IEventStart {
public:
    // activeSelf reads the object's own flag and ignores its parents, so a child of a switched-off
    // object still counts as active.
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void BehaviourStart() override { Note("S.Start"); }
};

class TestGroup : public _BaseBehaviour, public IGroup {
public:
    void LocateGroup() override {
        Note("G.LocateGroup");
        // Registers the group in the pool, which is how the test can later tell that LocateGroup
        // really ran on this object.
        Pool::Set<TestGroup>(this);
    }
};

// Keeps the callback so the test decides when the consent flow ends.
class ConsentDouble : public _BaseBehaviour, public IConsentController {
public:
    std::function<void()> pending;
    int calls = 0;
    void StartGetConsent(std::function<void()> onComplete) override {
        Note("Consent.Start");
        ++calls;
        // Stored and not called, so the flow stays open until a test invokes pending itself.
        pending = std::move(onComplete);
    }
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    // Runs before the fixture's members are destroyed, so calls made while the runtime is being
    // torn down are not written into a journal that is about to go.
    void TearDown() override { g_journal = nullptr; }

    static Probe& AddProbe(GameObject& parent, const std::string& id) {
        // The id serves as object name and as journal prefix, so a probe can be looked up with
        // FindChild under the name seen in the lists.
        return parent.AddChild(id).AddComponent<Probe>(id);
    }

    // Static container: Static/Controllers/{A, B/{B1/{B1a}}}; bus: Bus/{C, D}. B1a is three levels down.
    void BuildStandard(engine::Scene& s, std::function<void(engine::Scene&, GameObject& bus)> extra = {}) {
        // The creation order matters to the tests: in a scene with nothing before it, Static is
        // root 0 and Bus is root 1, and A and B are children 0 and 1 of Controllers.
        GameObject& st = s.CreateRoot("Static");
        auto& container = st.AddComponent<StaticObjectsContainer>();
        GameObject& parent = st.AddChild("Controllers");
        container.staticControllersParent = &parent;
        AddProbe(parent, "A");
        Probe& b = AddProbe(parent, "B");
        Probe& b1 = AddProbe(*b.gameObject(), "B1");
        AddProbe(*b1.gameObject(), "B1a");
        GameObject& bus = s.CreateRoot("Bus");
        bus.AddComponent<EventController>();
        AddProbe(bus, "C");
        AddProbe(bus, "D");
        // Runs last, so what it adds to the bus comes after C and D in child order and therefore
        // in the expected lists.
        if (extra) extra(s, bus);
    }

    // Hands over the lines so far and leaves the journal empty, so the next comparison sees only
    // newer calls.
    Lines Take() { return std::exchange(journal, {}); }

    Lines journal;
    engine::Runtime rt;
    support::LogCapture log;
};

}  // namespace

TEST_F(EventBus, SetUpLocatesTwoLevelsContainerFirstAndAwakesAllBeforeAnyStart) {
    rt.LoadScene("s", [&](engine::Scene& s) {
        BuildStandard(s, [](engine::Scene& sc, GameObject&) { sc.CreateRoot("Group").AddComponent<TestGroup>(); });
    });
    // B1a is absent because the walk stops two levels below the container's parent. B1 follows B
    // directly, so a child comes right after its parent, and no Awake is mixed in among the Locate
    // lines.
    EXPECT_EQ(Take(), (Lines{"A.Locate", "B.Locate", "B1.Locate", "C.Locate", "D.Locate", "G.LocateGroup", "A.Awake",
                             "B.Awake", "B1.Awake", "C.Awake", "D.Awake"}));
    EXPECT_EQ(log.Count(LogType::Log, "EventController Awake"), 1);
    // Loading alone must not reach the start stage; that takes the first step further down.
    EXPECT_EQ(log.Count(LogType::Log, "EventController Start"), 0);
    EXPECT_NE(EventController::Instance(), nullptr);
    EXPECT_EQ(Controllers::Get<EventController>(), EventController::Instance());
    EXPECT_NE(Pool::Get<TestGroup>(), nullptr);
    EXPECT_EQ(rt.time().targetFrameRate, 60);
    // The container's object survives scene loads.
    ASSERT_NE(EventController::StaticObjects(), nullptr);
    EXPECT_EQ(EventController::StaticObjects()->gameObject()->scene(), &rt.persistentScene());

    rt.Step(0.02f);
    EXPECT_EQ(Only(Take(), ".Start"), (Lines{"A.Start", "B.Start", "B1.Start", "C.Start", "D.Start"}));
    EXPECT_EQ(log.Count(LogType::Log, "EventController Start"), 1);
}

TEST_F(EventBus, FirstFrameStartsEveryParticipantBeforeItsFirstFixedStep) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    Take();
    rt.Step(0.05f);  // two fixed steps of 0.02 s in this frame
    // The start stage is held to come ahead of physics. With 0.05 s there is room for two fixed
    // steps and 0.01 s is left over, so the list has 5 starts, 10 fixed, 5 updates and 5 late
    // updates.
    EXPECT_EQ(Take(), (Lines{"A.Start",  "B.Start",  "B1.Start", "C.Start",   "D.Start",  "A.Fixed",  "B.Fixed",
                             "B1.Fixed", "C.Fixed",  "D.Fixed",  "A.Fixed",   "B.Fixed",  "B1.Fixed", "C.Fixed",
                             "D.Fixed",  "A.Update", "B.Update", "B1.Update", "C.Update", "D.Update", "A.Late",
                             "B.Late",   "B1.Late",  "C.Late",   "D.Late"}));
}

TEST_F(EventBus, StagesReachActiveParticipantsInOrderWithTheirDeltaTime) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    rt.Step(0.02f);
    // Drops the set-up lines and the first frame with its start stage, so the next frame shows
    // only the recurring stages.
    Take();
    rt.Step(0.02f);
    // The fixed step (0.02 s) runs once per 0.02 s frame, before Update; late frame after.
    EXPECT_EQ(Take(), (Lines{"A.Fixed", "B.Fixed", "B1.Fixed", "C.Fixed", "D.Fixed", "A.Update", "B.Update",
                             "B1.Update", "C.Update", "D.Update", "A.Late", "B.Late", "B1.Late", "C.Late", "D.Late"}));
    rt.SendPause(true);
    rt.SendPause(false);
    rt.SendQuit();
    EXPECT_EQ(Take(), (Lines{"A.Pause", "B.Pause", "B1.Pause", "C.Pause", "D.Pause", "A.Resume", "B.Resume",
                             "B1.Resume", "C.Resume", "D.Resume", "A.Quit", "B.Quit", "B1.Quit", "C.Quit", "D.Quit"}));
}

TEST_F(EventBus, ActiveFlagAtSetUpDecidesMembershipAndLaterFlagSkipsSingleCalls) {
    Probe* b = nullptr;
    rt.LoadScene("s", [&](engine::Scene& s) {
        BuildStandard(s, [&](engine::Scene&, GameObject& bus) {
            Probe& late = AddProbe(bus, "Late");
            // Switched off while the scene is still being built, so set-up finds it inactive.
            late.gameObject()->SetActive(false);
            // Two stage implementers on one object: only the first counts.
            GameObject& twin = bus.AddChild("Twin");
            twin.AddComponent<StartOnly>();
            twin.AddComponent<Probe>("T2");
        });
        // The path is Static, Controllers, B. It is resolved here because the container's object
        // moves to the persistent scene during loading and is no longer root 0 afterwards.
        b = s.root(0)->child(0)->child(1)->GetComponent<Probe>();
    });
    Lines awake = Take();
    EXPECT_EQ(awake.back(), "T2.Awake");  // T2 is the first awake implementer on Twin
    rt.Step(0.02f);
    // On Twin the start stage belongs to StartOnly, so S.Start appears and T2.Start does not,
    // although T2 took the awake stage. The first implementer is chosen separately for each stage.
    EXPECT_EQ(Only(Take(), ".Start"), (Lines{"A.Start", "B.Start", "B1.Start", "C.Start", "D.Start", "S.Start"}));

    // "Late" becomes active but was inactive at set-up: never a participant.
    rt.activeScene().root(0)->FindChild("Late")->SetActive(true);
    b->gameObject()->SetActive(false);
    EventController::RaiseEvent(EventList::NONE);
    // B is silent while switched off, yet its child B1 still hears the event because only the own
    // flag is asked. Late stays out even though it is active by now.
    EXPECT_EQ(Take(), (Lines{"A:NONE", "B1:NONE", "C:NONE", "D:NONE", "T2:NONE"}));
    b->gameObject()->SetActive(true);
    EventController::RaiseEvent(EventList::SAVE_DATA);
    // B is back in its old place, so switching off only skips calls and does not take a
    // participant off the list.
    EXPECT_EQ(Take(),
              (Lines{"A:SAVE_DATA", "B:SAVE_DATA", "B1:SAVE_DATA", "C:SAVE_DATA", "D:SAVE_DATA", "T2:SAVE_DATA"}));
}

TEST_F(EventBus, WithoutContainerOnlyTheBusSubtreeIsWalked) {
    rt.LoadScene("s", [&](engine::Scene& s) {
        GameObject& other = s.CreateRoot("Loose");
        AddProbe(other, "X");
        GameObject& bus = s.CreateRoot("Bus");
        bus.AddComponent<EventController>();
        AddProbe(bus, "C");
    });
    // X sits under a root that is neither the bus nor named by a container, so it is not even
    // located.
    EXPECT_EQ(Take(), (Lines{"C.Locate", "C.Awake"}));
    EXPECT_EQ(EventController::StaticObjects(), nullptr);
}

TEST_F(EventBus, NestedRaiseIsDeliveredInFullBeforeTheOuterEventMovesOn) {
    rt.LoadScene("s", [&](engine::Scene& s) {
        BuildStandard(s, [](engine::Scene&, GameObject& bus) {
            // Child 0 of the bus is C, which leaves D still waiting for the outer event when the
            // inner one is raised.
            bus.child(0)->GetComponent<Probe>()->onEvent = [](std::string_view e) {
                if (e == EventList::GamePlay::END_LEVEL_ADS)
                    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME, EventParam(nullptr, std::string("x")));
            };
        });
    });
    Take();
    EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS, EventParam(nullptr, std::string("retry")));
    const std::string E = ":GamePlay.END_LEVEL_ADS", N = ":GamePlay.NEW_GAME";
    // C raises NEW_GAME while handling END_LEVEL_ADS. All five listeners get the inner event, C
    // itself included, before D receives the outer one, so D hears the two in the opposite order
    // from A, B and B1.
    EXPECT_EQ(Take(),
              (Lines{"A" + E, "B" + E, "B1" + E, "C" + E, "A" + N, "B" + N, "B1" + N, "C" + N, "D" + N, "D" + E}));
}

TEST_F(EventBus, ListenersRemovedOrAddedDuringDispatch) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    rt.Step(0.02f);
    Take();
    // The container has moved to the persistent scene, which leaves Bus as root 0 of the active
    // one. The name check guards the lookups by index below.
    GameObject& bus = *rt.activeScene().root(0);
    ASSERT_EQ(bus.name(), "Bus");
    GameObject* a = rt.persistentScene().root(0)->child(0)->child(0);
    GameObject* b = rt.persistentScene().root(0)->child(0)->child(1);
    GameObject* d = bus.child(1);
    // A is first in the order, so its hook changes the scene while the rest of the pass is still
    // to come.
    a->GetComponent<Probe>()->onEvent = [&](std::string_view) {
        rt.DestroyImmediate(b);  // B and its child B1 are gone before their turn
        d->SetActive(false);     // D is skipped for this call
        AddProbe(bus, "New");    // the lists are fixed: a newcomer hears nothing
    };
    EventController::RaiseEvent(EventList::NONE);
    // B and B1 were destroyed, D was switched off and New was added too late, which leaves A and
    // C.
    EXPECT_EQ(Take(), (Lines{"A:NONE", "C:NONE"}));
    // The hook has to go before the next event, or it would destroy b a second time through a
    // dangling pointer.
    a->GetComponent<Probe>()->onEvent = nullptr;
    d->SetActive(true);
    rt.Step(0.02f);
    EventController::RaiseEvent(EventList::SAVE_DATA);
    Lines after = Take();
    // The step before the event left stage lines in the journal, so only the last three are
    // compared. D is heard again, while New is still not on the list.
    EXPECT_EQ(Lines(after.end() - 3, after.end()), (Lines{"A:SAVE_DATA", "C:SAVE_DATA", "D:SAVE_DATA"}));
}

TEST_F(EventBus, DelayedEventWaitsGameTimeAndZeroMeansNextFrame) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    rt.Step(0.02f);
    Take();
    auto heardBy = [&](const std::string& who) {
        int n = 0;
        // rfind at position 0 is a prefix test whose result adds 0 or 1 to the count.
        for (auto& l : journal) n += l.rfind(who + ":", 0) == 0;
        return n;
    };
    EventController::RaiseEventDelay(0, EventList::GamePlay::LEVEL_WIN);
    // A delay of zero still goes through the frame loop: the call itself delivers nothing.
    EXPECT_EQ(heardBy("A"), 0);
    rt.Step(0.02f);
    EXPECT_EQ(heardBy("A"), 1);
    Take();

    EventController::RaiseEventDelay(0.5f, EventList::GamePlay::LEVEL_LOSE);
    // Stops short of the 0.5 s delay. The 0.1 s run after the pause brings game time to about 0.54
    // s, past the due time, while the whole second at time scale 0 adds nothing.
    rt.StepSeconds(0.44, 0.02f);
    EXPECT_EQ(heardBy("A"), 0);
    // Game time stands still at time scale 0.
    rt.time().timeScale = 0;
    rt.StepSeconds(1.0, 0.02f);
    EXPECT_EQ(heardBy("A"), 0);
    rt.time().timeScale = 1;
    rt.StepSeconds(0.1, 0.02f);
    EXPECT_EQ(heardBy("A"), 1);
    EXPECT_EQ(heardBy("D"), 1);
}

TEST_F(EventBus, SceneChangeReplacesTheKeptBusAndLosesItsDelayedEvents) {
    rt.LoadScene("one", [&](engine::Scene& s) {
        BuildStandard(s);
        // Root 1 is the bus. The flag moves it to the persistent scene, so loading another scene
        // would not remove it by itself.
        s.root(1)->GetComponent<EventController>()->SetDontDestroy(true);
    });
    rt.Step(0.02f);
    EventController* first = EventController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), &rt.persistentScene());
    EventController::RaiseEventDelay(0.1f, EventList::GamePlay::LEVEL_WIN);
    Take();

    // The new scene carries its own container and bus, as every scene does.
    rt.LoadScene("two", [&](engine::Scene& s) {
        GameObject& st = s.CreateRoot("Static2");
        // Here the container's object is its own controllers parent, so Dup would be located if
        // this container were the one walked.
        st.AddComponent<StaticObjectsContainer>().staticControllersParent = &st;
        AddProbe(st, "Dup");
        GameObject& bus = s.CreateRoot("Bus2");
        bus.AddComponent<EventController>();
        AddProbe(bus, "E");
    });
    EventController* second = EventController::Instance();
    EXPECT_NE(second, first);
    // The remembered container stays; the new scene's duplicate goes, and is never walked.
    EXPECT_EQ(Take(),
              (Lines{"A.Locate", "B.Locate", "B1.Locate", "E.Locate", "A.Awake", "B.Awake", "B1.Awake", "E.Awake"}));
    // Far more than the 0.1 s delay, so a delayed event that had outlived its bus would have been
    // delivered by now.
    rt.StepSeconds(0.5, 0.02f);
    EXPECT_EQ(rt.activeScene().rootCount(), 1u);  // Static2 destroyed
    for (auto& l : journal) EXPECT_EQ(l.find("LEVEL_WIN"), std::string::npos) << l;
    // One start for each of the two buses, since both got as far as a first frame.
    EXPECT_EQ(log.Count(LogType::Log, "EventController Start"), 2);
}

TEST_F(EventBus, SecondBusInOneSceneIsFatal) {
    rt.LoadScene("s", [&](engine::Scene& s) {
        s.CreateRoot("Bus1").AddComponent<EventController>();
        s.CreateRoot("Bus2").AddComponent<EventController>();
        // Placed under the first bus, so the empty journal at the end shows that neither bus
        // located or woke it.
        AddProbe(*s.root(0), "C");
    });
    EXPECT_EQ(log.Count(LogType::Exception, "More than 1 EventController on Scene"), 1);
    EXPECT_TRUE(rt.application().quitRequested());
    EXPECT_EQ(EventController::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogType::Log, "EventController Awake"), 0);
    EventController::RaiseEvent(EventList::NONE);  // no live bus: nothing, no crash
    EventController::RaiseEventDelay(0, EventList::NONE);
    rt.StepFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, ConsentRunsFirstAndHoldsBackEveryStageUntilItsCallback) {
    ConsentDouble* consent = nullptr;
    rt.LoadScene("s", [&](engine::Scene& s) {
        consent = &s.CreateRoot("Consent").AddComponent<ConsentDouble>();
        BuildStandard(s);
    });
    // Registered before the flow; nothing dispatched.
    EXPECT_EQ(Take(), (Lines{"A.Locate", "B.Locate", "B1.Locate", "C.Locate", "D.Locate", "Consent.Start"}));
    EventController* bus = EventController::Instance();
    ASSERT_NE(bus, nullptr);
    // The bus keeps its own object switched off while it waits, but Instance already finds it.
    EXPECT_FALSE(bus->gameObject()->activeSelf());
    EventController::RaiseEvent(EventList::NONE);  // lists not built: reaches nobody
    rt.StepFrames(3);
    rt.SendPause(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogType::Log, "EventController Start"), 0);

    // A copy of the stored callback, so the same report can be made twice.
    auto callback = consent->pending;
    callback();
    callback();  // a second report must not set up twice
    EXPECT_TRUE(bus->gameObject()->activeSelf());
    // Awake comes from the callback itself without a frame in between, and each probe is listed
    // once despite the second report.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "B.Awake", "B1.Awake", "C.Awake", "D.Awake"}));
    rt.Step(0.02f);
    EXPECT_EQ(Only(Take(), ".Start"), (Lines{"A.Start", "B.Start", "B1.Start", "C.Start", "D.Start"}));
    EXPECT_EQ(consent->calls, 1);
}

TEST_F(EventBus, ConsentFinishingAtOnceStillPrecedesAwake) {
    struct InstantConsent : _BaseBehaviour, IConsentController {
        void StartGetConsent(std::function<void()> done) override {
            Note("Consent.Start");
            // Reports completion from inside StartGetConsent, so the bus has to cope with its
            // callback before that call has returned.
            done();
        }
    };
    rt.LoadScene("s", [&](engine::Scene& s) {
        BuildStandard(s);
        s.CreateRoot("Consent").AddComponent<InstantConsent>();
    });
    // The consent object was created after the bus, yet it still runs ahead of the first Awake:
    // the creation order of the roots plays no part.
    EXPECT_EQ(Take(), (Lines{"A.Locate", "B.Locate", "B1.Locate", "C.Locate", "D.Locate", "Consent.Start", "A.Awake",
                             "B.Awake", "B1.Awake", "C.Awake", "D.Awake"}));
    EXPECT_TRUE(EventController::Instance()->gameObject()->activeSelf());
}

TEST_F(EventBus, EventYieldWaitHoldsARoutineUntilCleared) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    EventYieldWait wait;
    bool resumed = false;
    // The arguments are parameters and not captures because a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object. Both are references, so wait and
    // resumed must outlive the routine.
    auto routine = [](EventYieldWait& w, bool& flag) -> engine::Routine {
        co_await w;
        flag = true;
    };
    EventController::Instance()->StartCoroutine(routine(wait, resumed));
    rt.StepFrames(3);
    EXPECT_FALSE(resumed);
    // The flag is looked at again in a later frame, so clearing it takes effect on the next step.
    wait.isKeepWaiting = false;
    rt.Step(0.02f);
    EXPECT_TRUE(resumed);
}

TEST_F(EventBus, BusDeletedInsideAHandlerEndsThePassSafely) {
    rt.LoadScene("s", [&](engine::Scene& s) { BuildStandard(s); });
    rt.Step(0.02f);
    Take();
    GameObject* busObject = EventController::Instance()->gameObject();
    // Child 0 is C. Destroying the bus from its hook removes the object that is delivering the
    // event, along with D, which has not had its turn yet.
    busObject->child(0)->GetComponent<Probe>()->onEvent = [&](std::string_view) { rt.DestroyImmediate(busObject); };
    EventController::RaiseEvent(EventList::NONE);
    // C wrote its line before its hook ran. The pass ends there, so D hears nothing.
    EXPECT_EQ(Take(), (Lines{"A:NONE", "B:NONE", "B1:NONE", "C:NONE"}));
    EXPECT_EQ(EventController::Instance(), nullptr);
    EventController::RaiseEvent(EventList::NONE);  // no live bus any more: nothing
    EXPECT_TRUE(Take().empty());
}
