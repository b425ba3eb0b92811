#pragma once
// The paper joining a roll to its neighbour above or below. The roll does not drive it, so it keeps
// the look it was authored with; shape 0 is its thickness.
#include <cstdint>

#include "gameplay/roll/LayerSheet.h"

namespace Zorvo {

enum class ConnectorSheetTypes : int32_t { None = 0, Up = 1, Down = 2 };

class ConnectorSheet : public LayerSheet {
public:
    ENGINE_CLONEABLE(ConnectorSheet)
    static constexpr int SHAPE_THICKNESS = 0;

    ConnectorSheetTypes type = ConnectorSheetTypes::None;

    static constexpr auto CloneFields() {
        return std::tuple{LayerSheet::CloneFields(), engine::Field{"type", &ConnectorSheet::type}};
    }

    // Animated: shown while its thickness moves, hidden when the move ends.
    void UpdateLayer(bool isPlayAnim) override;
};

}  // namespace Zorvo
