#pragma once
// What a roll and its sheets read from the registered GameConfig: board timings and paper materials.
#include "platform/engine/Material.h"

namespace Zorvo {

struct AnimationConfig;

// The registered timings, or the asset's defaults when no config is registered.
const AnimationConfig& RollAnimation();
// The paper material of `colorID`, or null (logged, naming `who`) for an ID the colour table does not
// cover: an authoring fault that must not take the game down.
engine::MaterialPtr RollPaperMaterial(int colorID, const char* who);

}  // namespace Zorvo
