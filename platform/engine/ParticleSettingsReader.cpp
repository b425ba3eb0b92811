/*
 * Fills a ParticleSystem from a JSON object, one optional setting per reader call. The reader
 * collects the errors, and the function compares their number before and after to tell whether
 * this object was accepted. Each setting is tried even when an earlier one was refused, so one run
 * reports every problem.
 */
#include "platform/engine/ParticleSettingsReader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ParticleSystem.h"

namespace engine {

namespace {

// These names are the spellings accepted in asset files, so renaming one breaks the assets that
// use it.
constexpr EnumName<ParticleSimulationSpace> SPACES[] = {
    {"Local", ParticleSimulationSpace::Local},
    {"World", ParticleSimulationSpace::World},
};

constexpr EnumName<ParticleShape> SHAPES[] = {
    {"Point", ParticleShape::Point},
    {"Sphere", ParticleShape::Sphere},
    {"Circle", ParticleShape::Circle},
};

}  // namespace

bool ReadParticleSettings(AssetReader& r, const nlohmann::json& settings, std::string_view path, ParticleSystem& ps) {
    if (!r.ExpectObject(settings, path)) return false;
    // The reader may already hold errors from elsewhere; only an increase from here on counts
    // against these settings.
    const size_t errorsBefore = r.errors().size();
    const Limits nonNegative = Limits::AtLeast(0);
    r.ReadFloat(settings, path, "duration", ps.duration, false, Limits::AtLeast(ParticleSystem::MIN_DURATION));
    r.ReadBool(settings, path, "loop", ps.loop, false);
    r.ReadBool(settings, path, "playOnAwake", ps.playOnAwake, false);
    r.ReadBool(settings, path, "useUnscaledTime", ps.useUnscaledTime, false);
    r.ReadFloat(settings, path, "startLifetime", ps.startLifetime, false, nonNegative);
    r.ReadFloat(settings, path, "startSpeed", ps.startSpeed, false, nonNegative);
    r.ReadFloat(settings, path, "startSize", ps.startSize, false, nonNegative);
    r.ReadColor(settings, path, "startColor", ps.startColor, false);
    // No limit here: gravity is -9.81 times this value, so -1 makes particles rise.
    r.ReadFloat(settings, path, "gravityModifier", ps.gravityModifier, false);
    r.ReadEnum(settings, path, "simulationSpace", SPACES, ps.simulationSpace, false);
    r.ReadFloat(settings, path, "rateOverTime", ps.rateOverTime, false, nonNegative);
    r.ReadInt(settings, path, "burstCount", ps.burstCount, false, Limits::Between(0, ParticleSystem::MAX_CAPACITY));
    r.ReadEnum(settings, path, "shape", SHAPES, ps.shape, false);
    r.ReadFloat(settings, path, "shapeRadius", ps.shapeRadius, false, nonNegative);
    // At least 1, while burstCount may be 0, which means no burst.
    r.ReadInt(settings, path, "maxParticles", ps.maxParticles, false, Limits::Between(1, ParticleSystem::MAX_CAPACITY));
    return r.errors().size() == errorsBefore;
}

}  // namespace engine
