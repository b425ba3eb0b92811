#include "gameplay/play/GamePlayGroup.h"

#include "core/base/Pool.h"
#include "gameplay/roll/ToiletRoll.h"

namespace Zorvo {

void GamePlayGroup::LocateGroup() { Pool::Set<GamePlayGroup>(this); }

void GamePlayGroup::MoveToTray(ToiletRoll* roll, int colorID) {
    moveCount += 1;
    listSteps.push_back(MoveStep{colorID, engine::Ref<ToiletRoll>(roll), -1});
}

}  // namespace Zorvo
