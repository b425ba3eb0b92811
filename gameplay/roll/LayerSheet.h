#pragma once
// The shared shape of the front, outer and connector sheets: one colour and a thickness chosen from
// an authored weight per remaining layer count. Each kind says how its thickness is shown.
#include <cstdint>
#include <vector>

#include "gameplay/roll/Sheet.h"

namespace Zorvo {

class LayerSheet : public Sheet {
public:
    // Entry n: the weight to show when n layers remain.
    std::vector<float> listBlendShapeWeights;
    // Colour shown; -1 keeps the current material.
    int32_t colorID = -1;

    void Init(int totalLayerCount, int colorID);
    // Nothing for -1, else the renderer takes that colour's paper.
    void UpdateMaterial();
    virtual void UpdateLayer(bool isPlayAnim) = 0;
    void OnMoveToTray(int newColorID);
    void OnUndo(int newColorID);
    void OnShuffle(int colorID);
    // Display rolls: paints the sheet in `colorID` whatever it showed.
    void OnUpdateTrayMaterials(int colorID);

    int32_t countTotalLayers() const { return m_CountTotalLayers; }
    int32_t countCurrentLayers() const { return m_CountCurrentLayers; }

    static constexpr auto CloneFields() {
        return std::tuple{Sheet::CloneFields(),
                          engine::Field{"listBlendShapeWeights", &LayerSheet::listBlendShapeWeights},
                          engine::Field{"colorID", &LayerSheet::colorID},
                          engine::Field{"m_CountTotalLayers", &LayerSheet::m_CountTotalLayers},
                          engine::Field{"m_CountCurrentLayers", &LayerSheet::m_CountCurrentLayers}};
    }

protected:
    LayerSheet() = default;

    // The authored weight for the current count; false when the list has no entry for it.
    bool TryGetLayerWeight(float& weight) const;

    int32_t m_CountTotalLayers = 0;
    int32_t m_CountCurrentLayers = 0;
};

}  // namespace Zorvo
