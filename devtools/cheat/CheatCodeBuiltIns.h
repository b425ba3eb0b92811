#pragma once
// The entries the developer menu brings itself: the log viewer, the frame-time display, the log
// filter, time scale, the two resets, the crash-report tests, the ad SDK's verbose log, the ad
// counters, the ad SDK's mediation debugger and the attribution sandbox. Added when the menu is created, in that order.
//
// Policy: preference switches show the value they now hold ("Adjust Sandbox: 1"); counters are
// prefilled from the store each time the menu opens. An input that is no number of the kind asked
// for throws from the action (the menu logs it), and nothing changes.
// Thread: main thread only.
#include <stdexcept>
#include <string_view>

namespace Zorvo {

class CheatCode;

namespace CheatCodeBuiltIns {
// Engine preferences the entries flip; the modules that read them read these keys at their start.
constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";
constexpr std::string_view ADJUST_SAND_BOX = "ADJUST_SAND_BOX";
constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";
constexpr float MAX_TIME_SCALE = 100;
// The message every test exception carries.
constexpr std::string_view TEST_EXCEPTION_MESSAGE = "Cheat Code Exception";

// A null dereference is undefined in C++, so the "Null" test kind throws what a managed runtime would.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
}  // namespace CheatCodeBuiltIns

void AddBuiltInEntries(CheatCode& menu);

}  // namespace Zorvo
