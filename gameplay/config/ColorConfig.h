#pragma once
// The paper colours of the game. A colour ID indexes both material lists; nothing else about a
// colour travels with rolls, tray slots or undo records.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Math.h"

namespace Zorvo {

struct ColorData {
    int32_t colorID = 0;
    engine::Color color;
};

struct ColorConfig {
    // Fills a side sheet's material slots beyond the roll's layers.
    engine::MaterialPtr materialBase;
    // Name of the paper texture; the game does not read it.
    std::string texturePaper;
    // Paper material per colour ID.
    std::vector<engine::MaterialPtr> listMaterials;
    // Display colour per colour ID; the game does not read it.
    std::vector<ColorData> listColorDatas;
    // Fly-effect trail material per colour ID.
    std::vector<engine::MaterialPtr> listParticleMaterials;

    // How many colour IDs both material lists can serve.
    int32_t CoveredColorCount() const {
        return static_cast<int32_t>(std::min(listMaterials.size(), listParticleMaterials.size()));
    }
};

}  // namespace Zorvo
