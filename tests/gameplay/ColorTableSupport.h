#pragma once
// A game config with a small colour table of plain named materials: "base", then for each colour a
// paper ("paper<i>") and a trail ("trail<i>"). Timings stay at their defaults.
#include <memory>
#include <string>

#include "gameplay/config/GameConfig.h"
#include "platform/engine/Material.h"

namespace gameplaytest {

inline engine::MaterialPtr NamedMaterial(std::string name) {
    return std::make_shared<const engine::Material>(engine::Material{std::move(name), {}, {}});
}

inline std::shared_ptr<Zorvo::GameConfig> ColorTableConfig(int colorCount) {
    auto config = std::make_shared<Zorvo::GameConfig>();
    Zorvo::ColorConfig& colors = config->colorConfig;
    colors.materialBase = NamedMaterial("base");
    for (int i = 0; i < colorCount; ++i) {
        colors.listMaterials.push_back(NamedMaterial("paper" + std::to_string(i)));
        colors.listParticleMaterials.push_back(NamedMaterial("trail" + std::to_string(i)));
    }
    return config;
}

}  // namespace gameplaytest
