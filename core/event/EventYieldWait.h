#pragma once
// A wait object for routines: the routine stays suspended until its creator clears isKeepWaiting.
#include "platform/engine/Routine.h"

namespace Zorvo {

class EventYieldWait : public engine::CustomYieldInstruction {
public:
    bool isKeepWaiting = true;
    bool keepWaiting() const override { return isKeepWaiting; }
};

}  // namespace Zorvo
