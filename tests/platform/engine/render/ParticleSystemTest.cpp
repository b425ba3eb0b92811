/*
 * Drives particle systems frame by frame through the runtime and checks emission, lifetime,
 * motion, cycles, cloning and memory use. Each system is built idle, configured, then started with
 * Play, because bursts are spawned inside Play itself and would miss settings made later. The
 * exception is the awake test, which relies on activation to start its systems. Time advances
 * through StepFrames, mostly in steps of 1/16 s, so the expected counts are whole frames times
 * rate. An allocation counter, itself checked first, backs the claim that running frames take no
 * memory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Runtime.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;

namespace {

// Frames of 1/16 s keep every sum exact.
constexpr float FRAME = 1.0f / 16.0f;

class Particles : public ::testing::Test {
protected:
    // A system that waits for Play: added while its object is inactive, so it does not play on awake.
    static ParticleSystem& AddSystem(GameObject& go) {
        // The object's own active flag is saved and put back, so a caller's inactive object stays
        // inactive. The flag playOnAwake must be cleared before reactivation, which is the moment
        // the system would otherwise start.
        bool active = go.activeSelf();
        go.SetActive(false);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        go.SetActive(active);
        return ps;
    }
    ParticleSystem& MakeSystem(const char* name = "fx") { return AddSystem(rt.activeScene().CreateRoot(name)); }
    Runtime rt;
};

}  // namespace

// The counter the budget below relies on sees every form of allocation, on the counting thread only.
TEST(AllocationCounter, CountsEveryFormOnTheCountingThreadOnly) {
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    // The thread is started before counting begins, so whatever its construction allocates is left
    // out. It then waits for the flag, which places its own allocation inside the counted span.
    std::thread other([&] {
        while (!go) std::this_thread::yield();
        auto elsewhere = std::make_unique<int>(1);
        done = true;
    });
    test_support::CountedAllocations counted;
    auto one = std::make_unique<int>(3);
    auto many = std::make_unique<int[]>(4);
    struct alignas(64) Wide {
        char bytes[64];
    };
    // Alignment of 64 is above the usual default, so this goes through the aligned form of
    // operator new; the next line uses the nothrow form.
    auto wide = std::make_unique<Wide>();
    std::unique_ptr<int> quiet(new (std::nothrow) int(5));
    go = true;
    while (!done) std::this_thread::yield();
    // Counting ends before the join and before the pointers are released; the four expected are
    // one, many, wide and quiet.
    counted.Stop();
    other.join();
    EXPECT_EQ(counted.count(), 4) << counted.Describe();
}

TEST_F(Particles, PlayEmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 16;  // one a frame
    ps.startLifetime = 0.5f;
    ps.burstCount = 4;
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 4u);  // the burst, at once
    // Four frames at one particle each join the burst of four: 4 + 4 = 8.
    rt.StepFrames(4, FRAME);
    EXPECT_EQ(ps.particleCount(), 8u);
    rt.StepFrames(4, FRAME);  // 0.5 s: the burst has died, eight spawned since
    EXPECT_EQ(ps.particleCount(), 8u);
    // A particle is gone once its age reaches the lifetime, so a survivor's age stays strictly
    // below 0.5.
    for (size_t i = 0; i < ps.particleCount(); ++i) EXPECT_LT(ps.particle(i).age, 0.5f);
    rt.StepFrames(16, FRAME);  // steady: one born and one dying every frame
    EXPECT_EQ(ps.particleCount(), 8u);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    // Eight particles, one born per frame, die in the same order. After seven frames the youngest
    // is the last one left, and the eighth frame takes it to 0.5 s.
    rt.StepFrames(7, FRAME);
    EXPECT_EQ(ps.particleCount(), 1u);
    rt.StepFrames(1, FRAME);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(Particles, ParticlesMoveAtStartSpeedWithGravity) {
    ParticleSystem& ps = MakeSystem();
    ps.transform()->SetPosition({2, 3, 0});
    ps.shape = ParticleShape::Point;
    ps.startSpeed = 4;
    ps.rateOverTime = 0;
    ps.burstCount = 1;
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.Play();
    rt.StepFrames(10, 0.05f);  // 0.5 s
    ASSERT_EQ(ps.particleCount(), 1u);
    // Speed 4 for 0.5 s covers 2 units. Distance is compared rather than a coordinate, so the test
    // does not depend on the direction of flight.
    EXPECT_NEAR(Distance(ps.ParticleWorldPosition(0), {2, 3, 0}), 2.0f, 1e-4f);

    // The first particle is still alive here; without the clear it would be counted along with the
    // new burst. Speed 0 then leaves gravity as the sole cause of movement.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.Play();
    rt.StepFrames(10, 0.05f);
    ASSERT_EQ(ps.particleCount(), 1u);
    // Velocity is updated before position: 9.81 * 0.05² * (1 + ... + 10).
    EXPECT_NEAR(ps.ParticleWorldPosition(0).y, 3 - 9.81f * 0.0025f * 55, 1e-3f);
}

TEST_F(Particles, OneShotSystemStopsPlayingWhenItsCycleEndedAndParticlesDied) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = false;
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    ps.rateOverTime = 20;
    ps.Play();
    // The cycle of 1 s is 16 frames, so 15 frames leave it one frame short of its end.
    rt.StepFrames(15, FRAME);
    EXPECT_TRUE(ps.isEmitting());
    rt.StepFrames(1, FRAME);
    EXPECT_FALSE(ps.isEmitting());
    // Emission is over but particles from the last half second remain, and the system counts as
    // playing until they die.
    EXPECT_TRUE(ps.isPlaying());
    size_t left = ps.particleCount();
    EXPECT_GT(left, 0u);
    rt.StepFrames(4, FRAME);
    EXPECT_LT(ps.particleCount(), left);  // nothing new
    // Eight frames after the end make 0.5 s, the full lifetime of the last particle that could
    // have been born.
    rt.StepFrames(4, FRAME);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    // Playing again starts a new cycle, burst included.
    ps.burstCount = 2;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 2u);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(Particles, LoopingSystemBurstsEveryCycle) {
    ParticleSystem& ps = MakeSystem();
    ps.duration = 0.5f;
    ps.rateOverTime = 0;
    ps.burstCount = 3;
    ps.startLifetime = 10;
    ps.Play();
    // A cycle is 8 frames, so bursts fall at frames 0, 8 and 16, giving 3 * 3 = 9; frame 24 brings
    // the fourth. The lifetime of 10 s keeps deaths out of the count.
    rt.StepFrames(23, FRAME);
    EXPECT_EQ(ps.particleCount(), 9u);
    rt.StepFrames(1, FRAME);  // 1.5 s: three more cycles began
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, FollowsScaledTimeUnlessToldOtherwise) {
    ParticleSystem& scaled = MakeSystem("scaled");
    ParticleSystem& unscaled = MakeSystem("unscaled");
    unscaled.useUnscaledTime = true;
    for (ParticleSystem* ps : {&scaled, &unscaled}) {
        ps->rateOverTime = 16;
        ps->Play();
    }
    rt.time().timeScale = 0;
    rt.StepFrames(6, FRAME);
    // With the scale at 0 neither particles nor the system's own clock advance, while the unscaled
    // one emits 16 * 6 / 16 = 6.
    EXPECT_EQ(scaled.particleCount(), 0u);
    EXPECT_FLOAT_EQ(scaled.time(), 0);
    EXPECT_EQ(unscaled.particleCount(), 6u);
}

TEST_F(Particles, BufferNeverGrowsPastCapacityAndFramesDoNotAllocate) {
    ParticleSystem& ps = MakeSystem();
    ps.maxParticles = 50;
    // At 600 a second a frame asks for 37.5 particles, so the limit of 50 is reached in the second
    // frame and emission presses against it from then on.
    ps.rateOverTime = 600;
    ps.startLifetime = 1;
    ps.Play();
    rt.StepFrames(30, FRAME);  // warm up: the buffer fills
    EXPECT_EQ(ps.particleCount(), 50u);
    EXPECT_EQ(ps.capacity(), 50u);
    // The address of the first particle is kept to show that the buffer is neither replaced nor
    // moved during the long run.
    const Particle* storage = &ps.particle(0);
    // If the counter were not live, a count of zero would prove nothing.
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    test_support::CountedAllocations counted;
    rt.StepFrames(300, FRAME);  // spawning and dying all the while
    counted.Stop();
    EXPECT_EQ(counted.count(), 0) << counted.Describe();
    EXPECT_EQ(&ps.particle(0), storage);
    EXPECT_EQ(ps.particleCount(), 50u);
}

TEST_F(Particles, PlayOnAwakeFollowsActivationAndCloneStartsFresh) {
    // A detached object belongs to no scene, so its system stays idle even though playOnAwake was
    // left alone; the copy made by Instantiate is the one that starts.
    auto tmpl = GameObject::CreateDetached("trail");
    auto& proto = tmpl->AddComponent<ParticleSystem>();
    proto.burstCount = 5;
    proto.startSize = 0.25f;
    proto.startColor = Color{0, 1, 0, 1};
    EXPECT_FALSE(proto.isPlaying());  // a template never runs

    GameObject& copy = rt.Instantiate(*tmpl);
    auto* ps = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 5u);
    EXPECT_FLOAT_EQ(ps->particle(0).size, 0.25f);
    EXPECT_EQ(ps->particle(0).color, (Color{0, 1, 0, 1}));

    // A clone of a running system does not inherit its particles.
    GameObject& second = rt.Instantiate(copy);
    EXPECT_EQ(second.GetComponent<ParticleSystem>()->particleCount(), 5u);  // its own burst only

    copy.SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // Deactivation drops live particles at once, so the five seen after reactivation are a new
    // burst and not the old ones.
    EXPECT_EQ(ps->particleCount(), 0u);
    copy.SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5u);
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = MakeSystem("confetti");
    ParticleSystem& child = AddSystem(parent.gameObject()->AddChild("burst"));
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
    // The parent has already stopped, yet the call must still pass down to the child.
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    child.Play(false);
    // Play passes down the hierarchy and not up, so starting the child leaves its parent stopped.
    EXPECT_FALSE(parent.isPlaying());
}

TEST_F(Particles, StartSizeChangesOnlyNewParticles) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 0;
    ps.startSize = 1;
    ps.burstCount = 1;
    ps.Play();
    ps.startSize = 3;
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 2u);
    // Size is fixed at birth, and the older particle keeps index 0 when Emit appends another.
    EXPECT_FLOAT_EQ(ps.particle(0).size, 1);
    EXPECT_FLOAT_EQ(ps.particle(1).size, 3);
}
