/*
 * Holds a sheet's colour and remaining layer count and shows both through the material and the
 * subclass's UpdateLayer. Both values change before either update runs, because the updates read
 * them from the fields.
 */
#include "gameplay/roll/LayerSheet.h"

namespace Zorvo {

void LayerSheet::Init(int totalLayerCount, int newColorID) {
    colorID = newColorID;
    m_CountTotalLayers = totalLayerCount;
    m_CountCurrentLayers = totalLayerCount;
    UpdateMaterial();
    UpdateLayer(false);
}

void LayerSheet::UpdateMaterial() {
    if (colorID == -1) return;
    SetMaterial(PaperMaterial(colorID));
}

void LayerSheet::OnMoveToTray(int newColorID) {
    colorID = newColorID;
    m_CountCurrentLayers -= 1;
    UpdateMaterial();
    UpdateLayer(true);
}

void LayerSheet::OnUndo(int newColorID) {
    colorID = newColorID;
    m_CountCurrentLayers += 1;
    UpdateMaterial();
    UpdateLayer(false);
}

void LayerSheet::OnShuffle(int newColorID) {
    colorID = newColorID;
    UpdateMaterial();
}

void LayerSheet::OnUpdateTrayMaterials(int trayColorID) { SetMaterial(PaperMaterial(trayColorID)); }

// Usable counts run from 0 to the list's size minus one: with 17 weights a count of 16 reads the
// last, while 17 returns false and leaves weight untouched.
bool LayerSheet::TryGetLayerWeight(float& weight) const {
    if (m_CountCurrentLayers < 0 || static_cast<size_t>(m_CountCurrentLayers) >= listBlendShapeWeights.size())
        return false;
    weight = listBlendShapeWeights[static_cast<size_t>(m_CountCurrentLayers)];
    return true;
}

}  // namespace Zorvo
