/*
 * Gathers the box colliders that mark roll positions on a board and turns them into rolls.
 * FindMarkers walks the hierarchy afresh on each call; CreateRolls clones the template once per
 * marker, and UpdateRollsPositions pairs existing rolls with markers by index. That pairing holds
 * only while rolls and markers are in the same depth-first order, so reordering children changes
 * which roll goes where.
 */
#include "gameplay/level/Bracket.h"

#include <string>

#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Zorvo {

namespace {

// Depth first in child order; a roll and everything beneath it are not markers.
void CollectMarkers(const engine::GameObject& go, std::vector<engine::BoxCollider*>& out) {
    // Only descendants are examined, so a collider on the bracket's own object is not collected.
    for (const auto& child : go.children()) {
        if (child->GetComponent<ToiletRoll>()) continue;
        child->GetComponents(out);
        CollectMarkers(*child, out);
    }
}

engine::Vec3 MarkerCentre(const engine::BoxCollider& marker) {
    return marker.transform()->TransformPoint(marker.center);
}

}  // namespace

void Bracket::FindMarkers(std::vector<engine::BoxCollider*>& out) const {
    // Cleared once here and not in the recursive helper, which accumulates into the same vector.
    out.clear();
    if (gameObject()) CollectMarkers(*gameObject(), out);
}

void Bracket::UpdateRolls() {
    std::vector<ToiletRoll*> found;
    if (gameObject()) gameObject()->GetComponentsInChildren(found, true);
    listToiletRolls.assign(found.begin(), found.end());
}

int Bracket::CreateRolls() {
    ToiletRoll* roll = templateToiletRoll.get();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!roll || !runtime || !gameObject()) {
        engine::Log::Error("Bracket '" + name() + "': CreateRolls needs " +
                           (roll ? "a running engine" : "a templateToiletRoll"));
        return 0;
    }
    // All markers are gathered before the first copy is made, since the copies become children of
    // the hierarchy being walked. listToiletRolls is left as it was; UpdateRolls refreshes it.
    std::vector<engine::BoxCollider*> markers;
    FindMarkers(markers);
    for (engine::BoxCollider* marker : markers) {
        engine::GameObject& copy = runtime->Instantiate(*roll->gameObject(), gameObject());
        copy.transform().SetPosition(MarkerCentre(*marker));
    }
    return static_cast<int>(markers.size());
}

void Bracket::UpdateRollsPositions() {
    if (listToiletRolls.empty()) UpdateRolls();
    std::vector<engine::BoxCollider*> markers;
    FindMarkers(markers);
    if (markers.size() != listToiletRolls.size())
        engine::Log::Warning("Bracket '" + name() + "': " + std::to_string(listToiletRolls.size()) + " rolls but " +
                             std::to_string(markers.size()) + " markers; only the first of each are paired");
    // With 5 markers and 4 rolls, rolls 0 to 3 move and marker 4 is unused. A dead reference keeps
    // its index, so later pairs do not shift.
    for (size_t i = 0; i < markers.size() && i < listToiletRolls.size(); ++i)
        if (ToiletRoll* roll = listToiletRolls[i].get()) roll->transform()->SetPosition(MarkerCentre(*markers[i]));
}

}  // namespace Zorvo
