#pragma once
// Reads a particle system's settings from an authored JSON object, as an effect in a template asset
// gives them: {"duration", "loop", "playOnAwake", "useUnscaledTime", "startLifetime", "startSpeed",
// "startSize", "startColor", "gravityModifier", "simulationSpace": "Local" | "World", "rateOverTime",
// "burstCount", "shape": "Point" | "Sphere" | "Circle", "shapeRadius", "maxParticles"}.
// Every member is optional; an absent one keeps the system's value. Problems are the reader's lines,
// naming the file and the field; a wrong value leaves its setting alone.
#include <string_view>

#include "platform/engine/AssetReader.h"

namespace engine {

class ParticleSystem;

// False when any setting was refused.
bool ReadParticleSettings(AssetReader& r, const nlohmann::json& settings, std::string_view path, ParticleSystem& ps);

}  // namespace engine
