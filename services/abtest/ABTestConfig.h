#pragma once
// One A/B test as the designer authors it (in the services config's "abTestConfigs"): its key
// "AB_" + date, its variants key + "_v" + version with their draw weights, and how players are
// assigned to it. The names carry the numbers (ABTestNames.h).
//
// Usage:   read by the assignment module (who gets which variant) and the A/B controller (which
//          test applies); the loader (ABTestConfigReader.h) makes them from the asset.
// Failure: a date or version that is not in its name reads as 0; the loader refuses such names.
// Thread:  main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo {

struct ABTestDate;

struct ABTestConfig {
    static constexpr std::string_view RESULT_PREFIX = "ResultAb";
    static constexpr std::string_view UPDATE_PREFIX = "UpdateAb";

    std::string KeyName;  // "AB_" + yyyymmdd
    bool IsActive = false;
    bool IsOnlyNewInstall = false;
    bool IsOverride = false;  // kept in the asset; nothing reads it
    std::vector<std::string> ListEventsAB;
    std::vector<int32_t> ListRandomRatio;
    int32_t DefaultValue = 0;
    bool IsForceValue = false;
    int32_t ForceValue = 0;
    std::string platform;  // empty: every platform
    std::string customResultAction;
    std::string customUpdateAction;
    bool isSemiOverride = false;
    float percentOverride = 0;  // 0 to 100

    // The integer after the key's last underscore.
    int32_t Date() const;
    // The integer after the last "v" of variant `abValue`; 0 for an index that is no variant.
    int32_t GetVersion(int32_t abValue) const;
    ABTestDate GetAbTestDate(int32_t abValue) const;
    int32_t VariantCount() const { return static_cast<int32_t>(ListEventsAB.size()); }
    bool HasVariant(int32_t index) const { return index >= 0 && index < VariantCount(); }
    // True when either name is empty; otherwise the names compared without case.
    bool IsPlatform(std::string_view platformName) const;

    // customUpdateAction when it is not blank, else "UpdateAb" + date; likewise the result action.
    std::string GetUpdateAbTestAction() const;
    std::string GetResultAbTestAction() const;
    // The update action's name for "UpdateAb", the result action's for anything else.
    std::string GetAbTestAction(std::string_view prefix) const;

    // Authoring helpers, not called by the running game.
    // Every weight 1; variants after the first renamed key + "_v" + (v + k), v the first's version.
    void SetDefaultRatioAndAB();
    // The last variant's name; empty without variants.
    std::string GetLastAbName() const;
    // The draw of a move onto this test: percentOverride > 0 and a uniform 0..100 (the engine's
    // random source) at most percentOverride.
    bool CheckSemiOverride() const;
};

}  // namespace Zorvo
