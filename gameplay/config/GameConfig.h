#pragma once
// The root configuration asset of the game: colours, level table, animation timings and the trail
// template. Registered in Pool by the data controller; gameplay reaches it through Config.
#include "core/base/BaseConfig.h"
#include "core/templates/_EmptyConfig.h"
#include "gameplay/config/AnimationConfig.h"
#include "gameplay/config/ColorConfig.h"
#include "gameplay/config/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class GameConfig : public BaseConfig {
public:
    // Placeholder asset; the game does not read it.
    _EmptyConfig emptyConfig;
    ColorConfig colorConfig;
    LevelConfig levelConfig;
    AnimationConfig animationConfig;
    // The trail cloned for each tap; set by whoever builds the effect template.
    engine::Ref<engine::GameObject> templateFlyEffect;
};

}  // namespace Zorvo
