#pragma once
// The outer wrap of a roll; shape 0 is its thickness, which follows the remaining layer count.
#include "gameplay/roll/LayerSheet.h"

namespace Zorvo {

class OuterSheet : public LayerSheet {
public:
    ENGINE_CLONEABLE(OuterSheet)
    static constexpr int SHAPE_THICKNESS = 0;

    void UpdateLayer(bool isPlayAnim) override;
};

}  // namespace Zorvo
