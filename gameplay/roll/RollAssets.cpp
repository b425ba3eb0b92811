/*
 * Looks up roll timings and paper materials in the registered GameConfig on each call, falling
 * back to default timings or to a logged null material.
 */
#include "gameplay/roll/RollAssets.h"

#include <string>

#include "core/base/MainAccess.h"
#include "gameplay/config/GameConfig.h"
#include "platform/engine/Log.h"

namespace Zorvo {

const AnimationConfig& RollAnimation() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const AnimationConfig s_defaults;
    GameConfig* config = MainAccess::Config();
    return config ? config->animationConfig : s_defaults;
}

engine::MaterialPtr RollPaperMaterial(int colorID, const char* who) {
    GameConfig* config = MainAccess::Config();
    // The ID is a direct index: with 8 materials, 0 to 7 are found, and -1 or 8 is logged.
    if (config && colorID >= 0 && static_cast<size_t>(colorID) < config->colorConfig.listMaterials.size())
        return config->colorConfig.listMaterials[static_cast<size_t>(colorID)];
    engine::Log::Error(std::string(who) + ": colour ID " + std::to_string(colorID) +
                       " has no material in ColorConfig.listMaterials (" +
                       std::to_string(config ? config->colorConfig.listMaterials.size() : 0) + " entries)");
    return nullptr;
}

}  // namespace Zorvo
