/*
 * Steps a pool of particles held at the front of a fixed buffer: the first count entries are
 * alive, the rest are free. Play sizes the buffer and emits the opening burst; each Update then
 * calls Simulate, which ages and moves the living before it emits new ones through Emit and Spawn.
 * Stop only ends emission, so Simulate keeps running until the last particle has died. The buffer
 * is resized only while no particle is alive.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

constexpr float GRAVITY = 9.81f;

// Visits depth first, an object's own systems before those of its children. The component list is
// being iterated, so fn must not add or remove components.
template <class Fn>
void ForSystemsBelow(GameObject& go, Fn& fn) {
    for (auto& c : go.components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()))
            if (!ps->isDestroyPending()) fn(*ps);
    for (size_t i = 0; i < go.childCount(); ++i) ForSystemsBelow(*go.child(i), fn);
}

}  // namespace

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    // With children: every system on this object and below it, this one included.
    if (withChildren && gameObject())
        ForSystemsBelow(*gameObject(), fn);
    else
        fn(*this);
}

float ParticleSystem::cycleLength() const { return std::max(duration, MIN_DURATION); }

void ParticleSystem::PrepareBuffer() {
    // Zero means not seeded yet. Seeding happens once, so a replay continues the sequence instead
    // of repeating it. The generator cannot leave zero, hence the nonzero fallback below.
    if (m_sim.random == 0) {
        uint32_t seed = randomSeed != 0 ? randomSeed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
        m_sim.random = seed != 0 ? seed : 0x9E3779B9u;
    }
    if (m_sim.count > 0) return;  // resizing would lose live particles
    int wanted = maxParticles;
    if (wanted < 0 || wanted > MAX_CAPACITY) {
        Log::Error("ParticleSystem on '" + name() + "': maxParticles " + std::to_string(maxParticles) +
                   " is outside 0.." + std::to_string(MAX_CAPACITY) + "; using " +
                   std::to_string(std::clamp(wanted, 0, MAX_CAPACITY)));
        wanted = std::clamp(wanted, 0, MAX_CAPACITY);
    }
    if (m_sim.buffer.size() != static_cast<size_t>(wanted)) {
        m_sim.buffer.assign(static_cast<size_t>(wanted), Particle{});
        m_sim.buffer.shrink_to_fit();
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // A system that was stopped but still has living particles passes this test and restarts;
        // its buffer then keeps its old size.
        if (ps.m_sim.emitting) return;
        if (ps.duration < MIN_DURATION)
            Log::Warning("ParticleSystem on '" + ps.name() + "': duration " + std::to_string(ps.duration) +
                         " is shorter than " + std::to_string(MIN_DURATION) + " s; using that");
        ps.PrepareBuffer();
        ps.m_sim.playing = true;
        ps.m_sim.emitting = true;
        ps.m_sim.time = 0;
        ps.m_sim.emitDebt = 0;
        ps.Emit(ps.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps.m_sim.playing = false;
        ps.m_sim.emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.m_sim.count = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.m_sim.count = 0; });
}

float ParticleSystem::NextUnit() {
    // xorshift32: the system's own sequence, so effects never shift the game's random draws.
    uint32_t x = m_sim.random;
    // The shifts turn a nonzero state into another nonzero one. The top 24 bits are returned,
    // which a float holds exactly, so the largest result is 16777215/16777216 and 1 is not
    // reached.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_sim.random = x;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn(Particle& p) {
    Vec3 dir;
    Vec3 offset;
    if (shape == ParticleShape::Circle) {
        float angle = NextUnit() * 2.0f * PI;
        dir = {std::cos(angle), std::sin(angle), 0};
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc has a quarter of the area.
        offset = dir * (shapeRadius * std::sqrt(NextUnit()));
    } else {
        // A uniform direction on the sphere.
        float z = NextUnit() * 2.0f - 1.0f;
        float angle = NextUnit() * 2.0f * PI;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(angle), r * std::sin(angle), z};
        // The cube root does the same for volume: a draw of 0.125 gives half the radius. A Point
        // keeps the default offset and uses only the direction.
        if (shape == ParticleShape::Sphere) offset = dir * (shapeRadius * std::cbrt(NextUnit()));
    }
    Vec3 velocity = dir * startSpeed;
    const Transform* t = transform();
    if (simulationSpace == ParticleSimulationSpace::World && t) {
        Vec3 origin = t->position();
        p.position = t->TransformPoint(offset);
        // Subtracting the origin removes the translation, leaving the velocity turned and scaled
        // by the object.
        p.velocity = t->TransformPoint(velocity) - origin;
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    p.age = 0;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Lets Emit work on a system that was not played before.
    if (m_sim.buffer.empty()) PrepareBuffer();
    size_t room = m_sim.buffer.size() - m_sim.count;
    // Whatever does not fit is dropped: with 250 of 256 alive, Emit(10) spawns 6.
    size_t n = std::min(static_cast<size_t>(count), room);
    for (size_t i = 0; i < n; ++i) Spawn(m_sim.buffer[m_sim.count++]);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0) || (!m_sim.playing && m_sim.count == 0)) return;

    Vec3 gravity{0, -GRAVITY * gravityModifier, 0};
    // Local particles turn with the object, so world-down is rotated into its space.
    if (simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->rotation().conjugate() * gravity;
    for (size_t i = 0; i < m_sim.count;) {
        Particle& p = m_sim.buffer[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p = m_sim.buffer[--m_sim.count];  // order is not kept: the last one fills the gap
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }

    if (m_sim.emitting) {
        m_sim.time += seconds;
        // The fraction is carried over: at rate 10 and steps of 0.25 s the debt is 2.5, so 2
        // particles spawn and 0.5 stays; the next step spawns 3.
        m_sim.emitDebt += std::max(rateOverTime, 0.0f) * seconds;
        float whole = std::floor(m_sim.emitDebt);
        m_sim.emitDebt -= whole;
        Emit(static_cast<int>(std::min(whole, static_cast<float>(MAX_CAPACITY))));
        float cycle = cycleLength();
        if (m_sim.time >= cycle) {
            if (loop) {
                // Keeps the overshoot: with a 5 s cycle, 5.2 becomes 0.2.
                m_sim.time = std::fmod(m_sim.time, cycle);
                Emit(burstCount);
            } else {
                m_sim.time = cycle;
                m_sim.emitting = false;
            }
        }
    }
    if (!m_sim.emitting && m_sim.count == 0) m_sim.playing = false;
}

// The index is not checked; it must be below particleCount().
Vec3 ParticleSystem::ParticleWorldPosition(size_t i) const {
    const Vec3& p = m_sim.buffer[i].position;
    if (simulationSpace == ParticleSimulationSpace::World || !transform()) return p;
    return transform()->TransformPoint(p);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

// Clearing leaves the system at rest, so the next Play may resize the buffer.
void ParticleSystem::OnDisable() { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    const Time& t = Time::Get();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace engine
