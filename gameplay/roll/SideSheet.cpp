#include "gameplay/roll/SideSheet.h"

#include <string>

#include "core/base/MainAccess.h"
#include "gameplay/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"

namespace Zorvo {

namespace {
constexpr float PRESENT = 0.0f;
constexpr float REMOVED = engine::SkinnedMeshRenderer::MAX_BLEND_SHAPE_WEIGHT;
}  // namespace

void SideSheet::Awake() {
    TryGetMissingReferences();
    Initialize();
}

void SideSheet::Initialize() {
    m_Initialized = true;
    m_CountBlendShapes = mesh ? mesh->blendShapeCount : 0;
    // Start from the authored slots rather than empty ones, so nothing is ever drawn without a material.
    listMaterials = render ? render->sharedMaterials() : std::vector<engine::MaterialPtr>{};
}

void SideSheet::EnsureInitialized() {
    if (m_Initialized) return;
    TryGetMissingReferences();
    Initialize();
}

void SideSheet::Init(int totalLayerCount, const std::vector<int>& colorIDs) {
    EnsureInitialized();
    listColorIDs.assign(colorIDs.begin(), colorIDs.end());
    m_CountTotalLayers = totalLayerCount;
    m_CountCurrentLayers = totalLayerCount;
    UpdateLayers();
    UpdateMaterials();
}

void SideSheet::OnShuffle(const std::vector<int>& colorIDs) {
    EnsureInitialized();
    listColorIDs.assign(colorIDs.begin(), colorIDs.end());
    UpdateMaterials();
}

void SideSheet::OnUndo(int colorID) {
    EnsureInitialized();
    // Entries beyond the count are layers already taken; the undone colour replaces them, so the list
    // never outgrows the roll (and slot 0 keeps the base material however often tap and undo repeat).
    if (m_CountCurrentLayers >= 0 && static_cast<size_t>(m_CountCurrentLayers) < listColorIDs.size())
        listColorIDs.resize(static_cast<size_t>(m_CountCurrentLayers));
    listColorIDs.push_back(colorID);
    m_CountCurrentLayers += 1;
    UpdateMaterials();
    UpdateLayers();
}

void SideSheet::UpdateData() {
    RemoveOutermostLayer(true);
    m_CountCurrentLayers -= 1;
}

void SideSheet::UpdateLayers() {
    EnsureInitialized();
    // A plain set wins over a removal still shrinking.
    KillTweens();
    for (int i = 0; i < m_CountBlendShapes; ++i) SetWeight(i, i < m_CountCurrentLayers ? PRESENT : REMOVED);
}

void SideSheet::RemoveOutermostLayer(bool isPlayAnim) {
    EnsureInitialized();
    const int shape = m_CountCurrentLayers - 1;
    if (shape < 0 || shape >= m_CountBlendShapes) return;
    if (isPlayAnim)
        TweenWeight(shape, PRESENT, REMOVED, REMOVE_LAYER_DURATION);
    else
        SetWeight(shape, REMOVED);
}

void SideSheet::UpdateMaterials() {
    EnsureInitialized();
    if (!render) return;
    GameConfig* config = MainAccess::Config();
    if (!config) return;
    const engine::MaterialPtr& base = config->colorConfig.materialBase;
    const size_t slots = render->materialCount();
    const size_t layers = listColorIDs.size();
    if (slots == 0) {
        engine::Log::Error("SideSheet on '" + gameObject()->name() + "': the renderer has no material slots");
        return;
    }
    if (layers >= slots)
        engine::Log::Warning("SideSheet on '" + gameObject()->name() + "': " + std::to_string(layers) +
                             " layers need more than the mesh's " + std::to_string(slots) +
                             " material slots; the outermost are not shown");
    // Slot 0 is the base, slot k + 1 layer k, the rest the base again.
    listMaterials.assign(slots, base);
    for (size_t k = 0; k < layers && k + 1 < slots; ++k)
        if (engine::MaterialPtr paper = PaperMaterial(listColorIDs[k])) listMaterials[k + 1] = std::move(paper);
    render->SetSharedMaterials(listMaterials);
}

void SideSheet::OnUpdateTrayMaterials(int colorID) {
    EnsureInitialized();
    engine::MaterialPtr paper = PaperMaterial(colorID);
    if (!paper || !render) return;
    for (int i = 0; i < m_CountBlendShapes && static_cast<size_t>(i) < listMaterials.size(); ++i)
        listMaterials[static_cast<size_t>(i)] = paper;
    render->SetSharedMaterials(listMaterials);
}

}  // namespace Zorvo
