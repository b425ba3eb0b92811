/*
 * Checks when a ConfettiGroup starts its bursts, where it places them and how it counts running
 * shows. The fixture gives the group two particle children with a plain one between them. Time
 * moves mostly in 0.1 s frames, so each half-second gap is probed one frame early and again when
 * it is due. Positions are random, so one test reseeds the shared generator and repeats the draws
 * to learn the exact result.
 */
#include <gtest/gtest.h>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "tests/ui/UiFixture.h"
#include "ui/effect/ConfettiGroup.h"

using namespace Zorvo;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

class Confetti : public uitest::UiTest {
protected:
    // Confetti/{Burst0, Plain, Burst1}: the middle child carries no particles.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& root = rt.activeScene().CreateRoot("Confetti");
        group = &root.AddComponent<ConfettiGroup>();
        group->areaX = {-3, 3};
        group->areaY = {0, 4};
        group->radiusNoOverlap = 0.5f;
        first = &Burst(root, "Burst0");
        root.AddChild("Plain");
        second = &Burst(root, "Burst1");
        // Called last, with all three children in place; the component was added while the object
        // was still empty.
        group->LocateGroup();
    }
    static ParticleSystem& Burst(GameObject& parent, const std::string& name) {
        // Set up while inactive: a system playing on awake would start before the show.
        GameObject& go = parent.AddChild(name);
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = 1;
        ps.startLifetime = 1;
        go.SetActive(true);
        return ps;
    }
    static Vec3 At(ParticleSystem* ps) { return ps->transform()->localPosition(); }

    ConfettiGroup* group = nullptr;
    ParticleSystem* first = nullptr;
    ParticleSystem* second = nullptr;
};

}  // namespace

TEST_F(Confetti, BurstsHalfASecondApartSkippingChildrenWithoutParticles) {
    EXPECT_EQ(Pool::Get<ConfettiGroup>(), group);
    group->ShowConfetti();
    // The first burst starts inside ShowConfetti itself, before any frame is stepped.
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(group->runningShows(), 1);
    Advance(0.4);
    EXPECT_FALSE(second->isPlaying());
    Advance(0.1);
    EXPECT_TRUE(second->isPlaying()) << "the plain child costs no pause";
    Advance(0.4);
    EXPECT_EQ(group->runningShows(), 1);
    Advance(0.1);
    EXPECT_EQ(group->runningShows(), 0) << "ends 0.5 s after the last burst";
    for (ParticleSystem* ps : {first, second}) {
        Vec3 p = At(ps);
        EXPECT_GE(p.x, -3);
        EXPECT_LE(p.x, 3);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 4);
        EXPECT_EQ(p.z, 5);
    }
    // A spot within 0.5 of the first burst covers at most 0.79 of the 24 square units, so ten such
    // candidates in a row are practically impossible.
    EXPECT_GE(engine::Distance(At(first), At(second)), 0.5f);
}

TEST_F(Confetti, WhenNoCandidateIsFreeTheTenthIsTaken) {
    // Wider than the area's diagonal of about 7.2, so any second position is too close to the
    // first.
    group->radiusNoOverlap = 100;
    engine::Random::InitState(42);
    group->ShowConfetti();
    Advance(0.5);
    // The same draws again: x then y per candidate, one candidate for the first burst, ten for the next.
    engine::Random::InitState(42);
    float x = engine::Random::Range(-3.0f, 3.0f);
    float y = engine::Random::Range(0.0f, 4.0f);
    EXPECT_EQ(At(first), Vec3(x, y, 5));
    // Each pass overwrites x and y, leaving the last candidate's pair. Skipping a draw or swapping
    // x and y would put the sequence out of step with the group's.
    for (int i = 0; i < ConfettiGroup::CANDIDATES; ++i) {
        x = engine::Random::Range(-3.0f, 3.0f);
        y = engine::Random::Range(0.0f, 4.0f);
    }
    EXPECT_EQ(At(second), Vec3(x, y, 5));
}

TEST_F(Confetti, ShowsRunSideBySideAndStopEndsThemAll) {
    group->ShowConfetti();
    Advance(0.2);
    group->ShowConfetti();
    EXPECT_EQ(group->runningShows(), 2);
    group->StopConfetti();
    EXPECT_EQ(group->runningShows(), 0);
    EXPECT_FALSE(first->isEmitting());
    // Covers both pending second bursts, due 0.3 s and 0.5 s after the stop.
    Advance(1.0);
    EXPECT_FALSE(second->isPlaying()) << "a stopped show plays no more bursts";
    group->ShowConfetti();
    rt.Step(0.1f);
    EXPECT_EQ(group->runningShows(), 1) << "a show started after a stop counts on its own";
}
