/*
 * Gives each revenue class its log name, with the return after the switch catching values outside
 * the enum.
 */
#include "services/revenue/RevAdType.h"

namespace Zorvo {

const char* RevAdTypeName(RevAdType type) {
    switch (type) {
        case RevAdType::BANNER: return "BANNER";
        case RevAdType::INTER: return "INTER";
        case RevAdType::REWARD: return "REWARD";
        case RevAdType::INTER_N_REWARD: return "INTER_N_REWARD";
    }
    return "?";
}

}  // namespace Zorvo
