#pragma once
// One roll on the board: a stack of paper layers (colour IDs, innermost first) of which only the
// outermost can be taken by a tap. The same component is the small display roll inside every tray
// slot, which is only recoloured, grown, shrunk and slid, and never takes layers.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class SkinnedMeshRenderer;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Zorvo {

class ConnectorSheet;
class FrontSheet;
class OuterSheet;
class SideSheet;

class ToiletRoll : public BaseBehaviour {
public:
    ENGINE_CLONEABLE(ToiletRoll)

    engine::Ref<ConnectorSheet> connectorUpSheet;    // authored look; the roll does not drive it
    engine::Ref<ConnectorSheet> connectorDownSheet;  // authored look; the roll does not drive it
    engine::Ref<FrontSheet> frontSheet;
    engine::Ref<engine::MeshRenderer> innerCarton;  // not driven by code
    engine::Ref<engine::SkinnedMeshRenderer> outerDown;
    engine::Ref<OuterSheet> outerSheet;
    engine::Ref<SideSheet> sideSheet;
    engine::Ref<engine::ParticleSystem> fxDisappear;

    // Layer count at Init; while the generator winds a board, the roll's remaining capacity.
    int32_t countTotalLayers = 0;
    // Layer count at Init, plus one per Undo; a tap leaves it unchanged.
    int32_t countCurrentLayers = 0;
    // Capacity used by the older generator.
    int32_t countLayersRandom = 0;
    // The layers, innermost first, outermost last.
    std::vector<int32_t> listColorIDs;
    // Not read by the game.
    std::vector<int32_t> listLayerColorIDs;

    // --- the model
    void Init(int totalLayers, const std::vector<int>& colorIDs);
    // An empty list changes nothing (an empty roll stays empty through a shuffle).
    void OnShuffle(const std::vector<int>& colorIDs, bool isPlayAnim);
    // Puts `colorID` back on as the outermost layer and shows the roll.
    void Undo(int colorID);
    void Clear();

    // The outermost layer's colour, or -1 when the roll has nothing to give (display rolls never do).
    int OutermostColor() const;
    // Takes the outermost layer off and returns its colour (-1, nothing changes, when there is none):
    // the list loses it at once, the sheets show the loss, and one durationRotateRoll later the roll
    // hides if it is empty or else shows its new outermost colour.
    int TakeOutermostLayer();

    // The tap entry, for whoever raycasts the board: the level play decides what the tap does.
    void OnTap();

    // --- the look
    // `outerDown` takes the outermost colour's material.
    void UpdateMaterials();
    void Enable();
    void Disable();
    // Display use: paints `outerDown` and the three driven sheets in one colour; -1 changes nothing.
    void UpdateTrayMaterials(int colorID);

    // --- animations (durations and curves from AnimationConfig); `onComplete` may be empty
    // One full turn of the front and outer sheets about their local X axis.
    void DoRotateAroundXAxisFX();
    // Local scale set to zero, then grown to `targetScale`.
    // With `delay`, the roll stays at zero that long and grows in the rest of the grow's time, so the
    // grow still ends when an undelayed one would (a delay at or past the grow's time: a 1-frame pop).
    void DoScaleZeroToOneFX(bool isUseSequence, engine::Vec3 targetScale, std::function<void()> onComplete = {},
                            float delay = 0);
    // Local scale shrunk to zero, playing the disappear effect first when asked.
    void DoScaleOneToZeroFX(bool isUseSequence, bool isPlayDisappearAnim, std::function<void()> onComplete = {});
    // World position set to `startPos`, then slid to `targetPos`.
    void DoMoveToPosition(engine::Vec3 targetPos, engine::Vec3 startPos, bool isUseSequence,
                          std::function<void()> onComplete = {});

    // --- engine hooks
    void Awake() override;
    void OnDestroy() override;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"connectorUpSheet", &ToiletRoll::connectorUpSheet},
                          engine::Field{"connectorDownSheet", &ToiletRoll::connectorDownSheet},
                          engine::Field{"frontSheet", &ToiletRoll::frontSheet},
                          engine::Field{"innerCarton", &ToiletRoll::innerCarton},
                          engine::Field{"outerDown", &ToiletRoll::outerDown},
                          engine::Field{"outerSheet", &ToiletRoll::outerSheet},
                          engine::Field{"sideSheet", &ToiletRoll::sideSheet},
                          engine::Field{"fxDisappear", &ToiletRoll::fxDisappear},
                          engine::Field{"countTotalLayers", &ToiletRoll::countTotalLayers},
                          engine::Field{"countCurrentLayers", &ToiletRoll::countCurrentLayers},
                          engine::Field{"countLayersRandom", &ToiletRoll::countLayersRandom},
                          engine::Field{"listColorIDs", &ToiletRoll::listColorIDs},
                          engine::Field{"listLayerColorIDs", &ToiletRoll::listLayerColorIDs}};
    }
};

}  // namespace Zorvo
