#pragma once
// The A/B assignment over the plain data service: a player's variant of a test is drawn once by the
// test's weights (the engine's random source, util/MathHelper.h), stored under the test's key, with
// 1 under "Ver" + key, and kept from then on; the hub reports each new assignment.
//
// Usage:   made by the hub over DataNormal and the services config's tests; the tests are shared
//          with the config, so a test the config switches on later is seen switched on here.
// Policy:  a test failing its checks is never assigned; outside the editor the run is then asked to
//          stop (Application::Quit), after its faults are logged, so an invalid test is fixed
//          rather than played.
// Failure: log lines; nothing throws.
// Thread:  main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/abtest/IAnalyticABTestService.h"

namespace Zorvo {

class IDataService;

class AnalyticABTestModule final : public IAnalyticABTestService {
public:
    static constexpr std::string_view VERSION_KEY_PREFIX = "Ver";

    // `data` must outlive the module. Key names are unique; a repeated one is reported and skipped.
    AnalyticABTestModule(IDataService& data, const std::vector<std::shared_ptr<ABTestConfig>>& configs);

    void SetUpTest(const ABTestConfig& config, bool isNewInstall, const ActionLog& actionLog) override;
    bool IsActive(std::string_view keyNameAB) const override;
    bool HasValue(std::string_view keyNameAB) const override;
    int32_t GetValue(std::string_view keyNameAB, int32_t defaultValue) const override;
    void SetValue(std::string_view keyNameAB, int32_t value) override;
    std::shared_ptr<ABTestConfig> GetConfig(std::string_view keyNameAB) const override;

private:
    IDataService& m_Data;
    std::map<std::string, std::shared_ptr<ABTestConfig>, std::less<>> m_Configs;
};

}  // namespace Zorvo
