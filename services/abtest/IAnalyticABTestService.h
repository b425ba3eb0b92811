#pragma once
// The A/B assignment service: puts a player into one variant of each test once and answers which
// variant that is. The services hub binds it at start-up (ServicesController::ABTest()).
//
// Usage:   SetUpTest at every start for every test; the A/B controller then reads GetValue.
// Failure: a test that fails its checks (ABTestValidation.h) is not assigned; its faults are error
//          lines.
// Thread:  main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Zorvo {

struct ABTestConfig;

class IAnalyticABTestService {
public:
    // Called with the name of the variant a player was just assigned to.
    using ActionLog = std::function<void(std::string_view variantName)>;

    virtual ~IAnalyticABTestService() = default;

    // Checks the test and assigns the player when the test is active, has variants, is not for new
    // installations only on a later run, and holds no assignment yet.
    virtual void SetUpTest(const ABTestConfig& config, bool isNewInstall, const ActionLog& actionLog) = 0;
    // The test exists and is active.
    virtual bool IsActive(std::string_view keyNameAB) const = 0;
    // A value is stored under the key.
    virtual bool HasValue(std::string_view keyNameAB) const = 0;
    // For a test: ForceValue when forced; else the stored index or the test's DefaultValue, wrapped
    // into its variants (a negative value is returned as it is). For any other key: the stored
    // integer or `defaultValue`.
    virtual int32_t GetValue(std::string_view keyNameAB, int32_t defaultValue) const = 0;
    virtual void SetValue(std::string_view keyNameAB, int32_t value) = 0;
    // The test of that key, or null.
    virtual std::shared_ptr<ABTestConfig> GetConfig(std::string_view keyNameAB) const = 0;
};

}  // namespace Zorvo
