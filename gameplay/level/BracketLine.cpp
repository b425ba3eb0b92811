/*
 * Rebuilds one row's roll list from the direct children of its object, taking at most one roll
 * from each.
 */
#include "gameplay/level/BracketLine.h"

#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/GameObject.h"

namespace Zorvo {

void BracketLine::UpdateRolls() {
    listToiletRolls.clear();
    if (!gameObject()) return;
    for (const auto& child : gameObject()->children())
        if (ToiletRoll* roll = child->GetComponent<ToiletRoll>()) listToiletRolls.emplace_back(roll);
}

}  // namespace Zorvo
