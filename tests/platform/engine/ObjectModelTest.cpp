/*
 * Checks the object model through a Runtime: the order of lifecycle calls, lookups, deferred
 * destruction, cloning, reparenting and Euler rotations. Probe components write strings such as
 * "a.Awake" through Note into the vector that g_calls points at, which the ObjectModel fixture
 * aims at its own log while a test runs. A test builds objects, steps the runtime and compares the
 * whole log, so a missing, extra or misplaced call fails it. Tests of a later phase clear the log
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

// Null except between SetUp and TearDown, and Note drops its text then. Calls made while the
// fixture's runtime is being destroyed therefore go nowhere.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
    if (g_calls) g_calls->push_back(s);
}

struct Probe : Component {
    ENGINE_CLONEABLE(Probe)
    std::string tagText = "p";
    Ref<GameObject> partner;
    // Left out of CloneFields, so a copy starts at 0 even when its template holds 7.
    int notCopied = 0;
    // The tag is read when the call arrives, not when the probe is added, so a test may still
    // rename a probe that has not woken.
    void Awake() override { Note(tagText + ".Awake"); }
    void OnEnable() override { Note(tagText + ".OnEnable"); }
    void Start() override { Note(tagText + ".Start"); }
    void Update() override { Note(tagText + ".Update"); }
    void FixedUpdate() override { Note(tagText + ".FixedUpdate"); }
    void LateUpdate() override { Note(tagText + ".LateUpdate"); }
    void OnDisable() override { Note(tagText + ".OnDisable"); }
    void OnDestroy() override { Note(tagText + ".OnDestroy"); }
    // Names the members a copy takes over. tagText is copied as it is, while a partner inside the
    // cloned tree is redirected to its counterpart in the copy.
    static constexpr auto CloneFields() {
        return std::tuple{Field{"tagText", &Probe::tagText}, Field{"partner", &Probe::partner}};
    }
};

// Never added to an object, so looking it up must give null.
struct Other : Component {};

// Adds a probe to a new root object at its first fixed step.
struct Spawner : Component {
    // Keeps the second fixed step of the same frame from spawning another object.
    bool spawned = false;
    void FixedUpdate() override {
        if (spawned) return;
        spawned = true;
        GameObject& n = gameObject()->scene()->CreateRoot("n");
        n.SetActive(false);  // wakes once named
        // On an inactive object this wakes nothing, so the tag is already "n" when SetActive(true)
        // brings Awake and OnEnable.
        n.AddComponent<Probe>().tagText = "n";
        n.SetActive(true);
    }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Declared before rt and so destroyed after it.
    std::vector<std::string> calls;
    Runtime rt;
};

}  // namespace

TEST_F(ObjectModel, ActiveInHierarchyFollowsParents) {
    GameObject& a = rt.activeScene().CreateRoot("a");
    GameObject& b = a.AddChild("b");
    EXPECT_TRUE(b.activeInHierarchy());
    a.SetActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    // A detached object is in no scene, which alone makes it inactive in the hierarchy.
    auto detached = GameObject::CreateDetached("t");
    EXPECT_FALSE(detached->activeInHierarchy());
}

TEST_F(ObjectModel, SceneLoadWakesEverythingAfterBuildingThenStartsBeforeFirstUpdate) {
    rt.LoadScene("s", [](Scene& s) {
        s.CreateRoot("a").AddComponent<Probe>().tagText = "a";
        s.CreateRoot("b").AddComponent<Probe>().tagText = "b";
        // Both probes exist by now, yet neither has woken, which is why tags set after
        // AddComponent still reach the log.
        EXPECT_TRUE(g_calls->empty());
    });
    // Waking goes object by object: a gets both its calls before b gets its first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    // The expected log has no FixedUpdate, so this step must be too short to fill a fixed step.
    rt.Step(0.016f);
    // Stepping goes phase by phase instead: every Start, then every Update, then every LateUpdate,
    // each in creation order.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ObjectModel, StartComesBeforeTheFixedStepsOfTheFirstFrame) {
    rt.LoadScene("s", [](Scene& s) {
        s.CreateRoot("a").AddComponent<Probe>().tagText = "a";
        s.CreateRoot("b").AddComponent<Probe>().tagText = "b";
    });
    calls.clear();
    // The extra half step keeps the count at two whatever the float rounding; an exact 2.0 could
    // fall just short.
    rt.Step(2.5f * rt.time().fixedDeltaTime);  // two fixed steps in this frame
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate",
                                        "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ObjectModel, AComponentAddedDuringAFrameIsSteppedOnlyAfterItsStart) {
    rt.activeScene().CreateRoot("spawner").AddComponent<Spawner>();
    // At the second fixed step n is awake but not started, so it gets no FixedUpdate, and no
    // Update or LateUpdate later in this frame either.
    rt.Step(2.5f * rt.time().fixedDeltaTime);  // spawns at the first of two fixed steps
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    calls.clear();
    // With the 0.5 step left over from the last frame this makes 1.7 steps, so still exactly one
    // runs.
    rt.Step(1.2f * rt.time().fixedDeltaTime);  // one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& a = rt.activeScene().CreateRoot("a");
    a.SetActive(false);
    a.AddComponent<Probe>();
    rt.Step(0.016f);
    EXPECT_TRUE(calls.empty());
    a.SetActive(true);
    // No Start yet: it waits for the next step, and none has run since the activation.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    a.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(ObjectModel, DestroyIsDeferredToFrameEndAndRefsTestFalseAfterwards) {
    GameObject& a = rt.activeScene().CreateRoot("a");
    GameObject& child = a.AddChild("child");
    auto& probe = child.AddComponent<Probe>();
    Ref<GameObject> ra(&a);
    Ref<Probe> rp(&probe);
    // Only marks the object. Both refs stay true until the step below ends the frame.
    rt.Destroy(&a);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(rp);
    EXPECT_TRUE(a.isDestroyPending());
    calls.clear();
    rt.Step(0.016f);
    EXPECT_FALSE(ra);
    // The probe sat on a child, so destroying the root takes the whole subtree with it.
    EXPECT_FALSE(rp);
    EXPECT_EQ(rt.activeScene().rootCount(), 0u);
    // A pending object is no longer updated; its components hear OnDisable and OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ObjectModel, LookupsFollowListingOrderAndSkipInactiveUnlessAsked) {
    GameObject& root = rt.activeScene().CreateRoot("root");
    GameObject& a = root.AddChild("a");
    GameObject& a1 = a.AddChild("a1");
    GameObject& b = root.AddChild("b");
    auto& pa1 = a1.AddComponent<Probe>();
    auto& pb = b.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pa1);  // depth first: a's subtree before b
    a.SetActive(false);
    // a1 itself was not switched off; its inactive parent is enough to hide its probe.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pb);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &pa1);
    EXPECT_EQ(rt.FindObjectOfType<Probe>(), &pb);
    std::vector<Probe*> all;
    // Passing true includes inactive objects, and the hierarchy order stays: a1's probe before
    // b's.
    rt.FindObjectsOfType(all, true);
    EXPECT_EQ(all, (std::vector<Probe*>{&pa1, &pb}));
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(ObjectModel, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    auto tmpl = GameObject::CreateDetached("roll");
    GameObject& side = tmpl->AddChild("side");
    side.transform().SetLocalPosition({1, 2, 3});
    auto& probe = tmpl->AddComponent<Probe>();
    probe.partner = Ref<GameObject>(&side);
    probe.tagText = "t";
    probe.notCopied = 7;
    // Switched off before cloning, to show that the copy takes the switch over too.
    probe.SetEnabled(false);
    EXPECT_TRUE(calls.empty());  // templates never wake

    GameObject& parent = rt.activeScene().CreateRoot("board");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& copy = rt.Instantiate(*tmpl, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    ASSERT_EQ(copy.childCount(), 1u);
    Probe* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &probe);
    // In the template partner points at side; in the copy it must be the copy's own child, not the
    // template's.
    EXPECT_EQ(cp->partner.get(), copy.child(0));
    // The described members come along with the enabled switch; the rest starts as in a new probe.
    EXPECT_EQ(cp->tagText, "t");
    EXPECT_FALSE(cp->enabled());
    EXPECT_EQ(cp->notCopied, 0);
    // The parent's (10, 0, 0) plus side's local (1, 2, 3); the copied root adds no offset.
    EXPECT_EQ(copy.child(0)->transform().position(), (Vec3{11, 2, 3}));
    // The tag reads "t" and not "p", so the members were copied before Awake ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake"}));  // disabled: no OnEnable
}

TEST_F(ObjectModel, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject& a = rt.activeScene().CreateRoot("a");
    a.transform().SetLocalPosition({5, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    GameObject& b = rt.activeScene().CreateRoot("b");
    b.transform().SetLocalPosition({1, 1, 1});
    // Keeping the world pose means solving for the local one: a is at x = 5 with scale 2, so x
    // becomes (1 - 5) / 2 = -2, and y and z become 1 / 2 = 0.5.
    b.SetParent(&a, true);
    EXPECT_EQ(b.transform().position(), (Vec3{1, 1, 1}));
    EXPECT_EQ(b.transform().localPosition(), (Vec3{-2, 0.5f, 0.5f}));
    GameObject& c = rt.activeScene().CreateRoot("c");
    c.transform().SetLocalPosition({1, 0, 0});
    // Keeping the local pose moves the object in the world: 5 + 2 * 1 = 7.
    c.SetParent(&a, false);
    EXPECT_EQ(c.transform().position(), (Vec3{7, 0, 0}));
    EXPECT_EQ(a.childCount(), 2u);
    EXPECT_EQ(rt.activeScene().rootCount(), 1u);
}

TEST(Rotation, EulerRoundTripsAndComposesInEngineOrder) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 100, 5}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).eulerAngles();
        // Compares the rotations, not the angles, because different Euler triples can describe the
        // same rotation: 350 and -10 about X are equal.
        EXPECT_LT(Angle(Quat::Euler(back), Quat::Euler(e)), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Z first, then X, then Y: a point on X rotated by (0, 90, 90) goes Z->up then Y leaves it up.
    Vec3 p = Quat::Euler({0, 90, 90}) * Vec3{1, 0, 0};
    // Tells the orders apart: with Y first the point would move onto the Z axis, where the turn
    // about Z leaves it, and y would be 0.
    EXPECT_NEAR(p.y, 1, 1e-5);
    Vec3 e = Quat::Euler({30, 0, 0}).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
}
