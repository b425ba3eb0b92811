#pragma once
// The side view of a roll: blend shape i is layer i (0 while present, 100 once removed) and material
// slot i + 1 shows layer i; slot 0 and the slots beyond the layers show the base material.
#include <cstdint>
#include <vector>

#include "gameplay/roll/Sheet.h"

namespace Zorvo {

class SideSheet : public Sheet {
public:
    ENGINE_CLONEABLE(SideSheet)
    // Seconds a removed layer takes to shrink away.
    static constexpr float REMOVE_LAYER_DURATION = 0.3f;

    // The material slots handed to the renderer.
    std::vector<engine::MaterialPtr> listMaterials;
    // The sheet's own copy of the roll's colours; entries at or beyond the count are hidden layers.
    std::vector<int32_t> listColorIDs;

    void Awake() override;
    // Blend-shape count from the mesh, slot count from the renderer.
    void Initialize();

    void Init(int totalLayerCount, const std::vector<int>& colorIDs);
    void OnShuffle(const std::vector<int>& colorIDs);
    void OnUndo(int colorID);
    // A tap: the outermost shown layer shrinks away and the count falls.
    void UpdateData();
    void UpdateLayers();
    void RemoveOutermostLayer(bool isPlayAnim);
    void UpdateMaterials();
    void OnUpdateTrayMaterials(int colorID);

    int32_t countTotalLayers() const { return m_CountTotalLayers; }
    int32_t countCurrentLayers() const { return m_CountCurrentLayers; }
    int32_t countBlendShapes() const { return m_CountBlendShapes; }

    static constexpr auto CloneFields() {
        return std::tuple{Sheet::CloneFields(),
                          engine::Field{"listMaterials", &SideSheet::listMaterials},
                          engine::Field{"listColorIDs", &SideSheet::listColorIDs},
                          engine::Field{"m_CountTotalLayers", &SideSheet::m_CountTotalLayers},
                          engine::Field{"m_CountCurrentLayers", &SideSheet::m_CountCurrentLayers},
                          engine::Field{"m_CountBlendShapes", &SideSheet::m_CountBlendShapes},
                          engine::Field{"m_Initialized", &SideSheet::m_Initialized}};
    }

private:
    // A sheet used before its object woke (cloned under an inactive parent) sets itself up first.
    void EnsureInitialized();

    int32_t m_CountTotalLayers = 0;
    int32_t m_CountCurrentLayers = 0;
    int32_t m_CountBlendShapes = 0;
    bool m_Initialized = false;
};

}  // namespace Zorvo
