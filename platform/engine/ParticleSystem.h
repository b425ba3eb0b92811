#pragma once
// A small CPU particle effect: particles spawn from a shape, fly, age and die, stepped once per frame
// on the runtime's clock. The particle buffer is sized when the system plays, so frames never allocate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"

namespace engine {

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;  // units per second, in the simulation space
    float age = 0;
    float lifetime = 0;
    float size = 1;
    Color color;
};

// Local: particles move with the system's object. World: they stay where they were emitted (trails).
enum class ParticleSimulationSpace { Local, World };
// Where particles start and which way they fly: outward from the centre.
enum class ParticleShape { Point, Sphere, Circle };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    ENGINE_CLONEABLE(ParticleSystem)
    static constexpr float MIN_DURATION = 0.05f;
    static constexpr int MAX_CAPACITY = 100000;

    // --- settings; a change of maxParticles takes effect at the next Play from rest
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // plays whenever its object becomes active
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;  // read at each spawn, so a tween of it changes new particles only
    Color startColor = Color::white();
    float gravityModifier = 0;  // multiple of 9.81 units/s² downward
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 256;
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of every cycle
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 1;
    uint32_t randomSeed = 0;  // 0: derived from the instance, so each copy differs

    // Starts emitting from the beginning of a cycle (particles still alive stay); nothing while emitting.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lifetimes unless cleared.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Spawns `count` particles now, as far as the buffer has room.
    void Emit(int count);
    // Advances the simulation by `seconds`; the frame loop calls it from Update.
    void Simulate(float seconds);

    // From Play until Stop, or for a system that does not loop, until its cycle ended and its
    // particles died.
    bool isPlaying() const { return m_sim.playing; }
    bool isEmitting() const { return m_sim.emitting; }
    bool IsAlive() const { return m_sim.emitting || m_sim.count > 0; }
    float time() const { return m_sim.time; }

    size_t particleCount() const { return m_sim.count; }
    size_t capacity() const { return m_sim.buffer.size(); }
    const Particle& particle(size_t i) const { return m_sim.buffer[i]; }
    Vec3 ParticleWorldPosition(size_t i) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static constexpr auto CloneFields() {
        return std::tuple{Renderer::CloneFields(),
                          Field{"duration", &ParticleSystem::duration},
                          Field{"loop", &ParticleSystem::loop},
                          Field{"playOnAwake", &ParticleSystem::playOnAwake},
                          Field{"startLifetime", &ParticleSystem::startLifetime},
                          Field{"startSpeed", &ParticleSystem::startSpeed},
                          Field{"startSize", &ParticleSystem::startSize},
                          Field{"startColor", &ParticleSystem::startColor},
                          Field{"gravityModifier", &ParticleSystem::gravityModifier},
                          Field{"simulationSpace", &ParticleSystem::simulationSpace},
                          Field{"useUnscaledTime", &ParticleSystem::useUnscaledTime},
                          Field{"maxParticles", &ParticleSystem::maxParticles},
                          Field{"rateOverTime", &ParticleSystem::rateOverTime},
                          Field{"burstCount", &ParticleSystem::burstCount},
                          Field{"shape", &ParticleSystem::shape},
                          Field{"shapeRadius", &ParticleSystem::shapeRadius},
                          Field{"randomSeed", &ParticleSystem::randomSeed}};
    }

private:
    // Runtime state; a copy (a clone of a template) starts at rest with no particles.
    struct Simulation {
        Simulation() = default;
        Simulation(const Simulation&) {}
        Simulation& operator=(const Simulation&) { return *this; }
        std::vector<Particle> buffer;
        size_t count = 0;
        float time = 0;
        float emitDebt = 0;
        bool playing = false;
        bool emitting = false;
        uint32_t random = 0;
    };

    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    void PrepareBuffer();
    float cycleLength() const;
    float NextUnit();
    void Spawn(Particle& p);

    Simulation m_sim;
};

}  // namespace engine
