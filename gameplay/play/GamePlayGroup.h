#pragma once
// The level play of one board: owner of the board input lock and the receiver of every accepted tap.
//
// Only the part the rolls call exists so far: the input lock and MoveToTray, which counts the move
// and records it for undo. The tray, the fly effect, the end-of-level check and the level build come
// with the full level play and replace this body.
#include <cstdint>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class ToiletRoll;

struct MoveStep {
    int32_t colorID = 0;           // the colour that left the roll
    engine::Ref<ToiletRoll> roll;  // the roll it left
    int32_t slotIndex = -1;        // the tray slot that received it (-1 while there is no tray)
};

class GamePlayGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(GamePlayGroup)

    std::vector<MoveStep> listSteps;
    int32_t moveCount = 0;

    void LocateGroup() override;

    bool IsLockClick() const { return m_IsLockClick; }
    void SetIsLockClick(bool locked) { m_IsLockClick = locked; }

    // A roll gave up its outermost colour after an accepted tap.
    void MoveToTray(ToiletRoll* roll, int colorID);

private:
    bool m_IsLockClick = false;
};

}  // namespace Zorvo
