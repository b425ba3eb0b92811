#pragma once
// A test and one of its variants as numbers (date and version), and the date rules that decide which
// tests' result and update actions run for a player (ABTestController::ApplyAbTest).
//
// Thread:  main thread.
#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace Zorvo {

struct ABTestConfig;

// A date from which the players of older tests are moved onto the test of that date, unless the
// exemption (given the player's test date and version) says otherwise.
struct ABTestOverrideDate {
    using Exemption = bool (*)(int32_t testDate, int32_t version);
    int32_t date = 0;
    Exemption exemption = nullptr;  // none: nobody is exempt
};

struct ABTestDate {
    const ABTestConfig* config = nullptr;
    int32_t date = 0;
    int32_t version = 0;

    // KeyName + "_v" + version ("AB_" + date without a test).
    std::string FullVersion() const;
    // The result actions of this test run for a player of `curTest`: this test is older, or an
    // override reaches this test's date.
    bool IsApplyResult(const ABTestDate& curTest, int32_t overrideDate) const;
    // The update action of the player's own test runs.
    bool IsApplyUpdate(int32_t overrideDate) const { return date >= overrideDate; }
    // Called on the player's test: the newest override date in force, between this test's date and
    // `activeDate`'s, that applies to the player and does not exempt them. `datesInForce` is in
    // descending order of date; `applies` says per date whether it applies to this player (absent:
    // it does not). Sets `overrideDate` to it, or to -1 (and returns false) when there is none.
    bool IsOverrideResult(const ABTestDate& activeDate, std::span<const ABTestOverrideDate> datesInForce,
                          const std::map<int32_t, bool>& applies, int32_t& overrideDate) const;
};

}  // namespace Zorvo
