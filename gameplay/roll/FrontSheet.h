#pragma once
// The paper tail on the front of a roll. Shape 0 collapses it (100 collapsed), shape 2 is its
// thickness. At a tap it vanishes and re-forms, at the new thickness, one roll turn later.
#include "gameplay/roll/LayerSheet.h"

namespace Zorvo {

class FrontSheet : public LayerSheet {
public:
    ENGINE_CLONEABLE(FrontSheet)
    static constexpr int SHAPE_COLLAPSE = 0;
    static constexpr int SHAPE_THICKNESS = 2;

    void UpdateLayer(bool isPlayAnim) override;
};

}  // namespace Zorvo
