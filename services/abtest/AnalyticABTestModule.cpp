/*
 * Draws a player's variant of a test once, keeps its index in the data service and answers later
 * questions from there. SetUpTest works on the test it is handed, whereas the queries look tests
 * up in the map built by the constructor. Both sides meet in the stored integer under the test's
 * key, so a key that changes loses its players' assignments.
 */
#include "services/abtest/AnalyticABTestModule.h"

#include "core/data/storage/IDataService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/abtest/ABTestConfig.h"
#include "services/abtest/ABTestValidation.h"
#include "util/MathHelper.h"

namespace Zorvo {

namespace {

void StopForInvalidTest(const ABTestConfig& config) {
    engine::Application& app = engine::Application::Get();
    // In the editor the logged faults are enough and the run goes on, with the test left
    // unassigned.
    if (app.isEditor) return;
    engine::Log::Error("A/B test \"" + config.KeyName + "\" failed its checks (see above); the game stops");
    app.Quit();
}

}  // namespace

AnalyticABTestModule::AnalyticABTestModule(IDataService& data,
                                           const std::vector<std::shared_ptr<ABTestConfig>>& configs)
    : m_Data(data) {
    for (const std::shared_ptr<ABTestConfig>& config : configs) {
        if (!config) continue;
        if (!m_Configs.try_emplace(config->KeyName, config).second)
            engine::Log::Error("AB test key \"" + config->KeyName + "\" is given twice; the later test is not read");
    }
}

void AnalyticABTestModule::SetUpTest(const ABTestConfig& config, bool isNewInstall, const ActionLog& actionLog) {
    // Comes before the IsActive check, so a fault in a switched-off test stops the run as well.
    const ABTestValidation check = ValidateAbTest(config);
    for (const std::string& line : check.errors) engine::Log::Error(line);
    for (const std::string& line : check.warnings) engine::Log::Warning(line);
    if (!check.ok()) return StopForInvalidTest(config);

    const std::string& key = config.KeyName;
    if (!config.IsActive || config.ListEventsAB.empty()) return;
    if (config.IsOnlyNewInstall && !isNewInstall) return;
    // This keeps the first draw: later starts leave here, so nothing is drawn or reported twice. A
    // value written by SetValue counts as an assignment too.
    if (m_Data.HasKey(key)) return;

    int32_t index = 0;
    if (config.IsForceValue) {
        // An index past the variants would report, store and apply a variant that does not exist.
        if (!config.HasVariant(config.ForceValue)) {
            engine::Log::Error("AB Force value " + std::to_string(config.ForceValue) + " is no variant of " + key +
                               "; nobody is assigned");
            return;
        }
        index = config.ForceValue;
    } else {
        // The remainder brings an index at or above the count back into the list that is read
        // below.
        index = MathHelper::GetRandomIndexByRatioList(config.ListRandomRatio, config.VariantCount()) %
                config.VariantCount();
    }
    m_Data.SetInt(key, index);
    m_Data.SetInt(std::string(VERSION_KEY_PREFIX) + key, 1);
    if (actionLog) actionLog(config.ListEventsAB[static_cast<size_t>(index)]);
    engine::Log::Info("AB Test: " + key);
    engine::Log::Info("AB Value: " + std::to_string(index));
}

bool AnalyticABTestModule::IsActive(std::string_view keyNameAB) const {
    auto it = m_Configs.find(keyNameAB);
    return it != m_Configs.end() && it->second->IsActive;
}

bool AnalyticABTestModule::HasValue(std::string_view keyNameAB) const { return m_Data.HasKey(keyNameAB); }

int32_t AnalyticABTestModule::GetValue(std::string_view keyNameAB, int32_t defaultValue) const {
    auto it = m_Configs.find(keyNameAB);
    if (it == m_Configs.end()) return m_Data.GetInt(keyNameAB, defaultValue);
    const ABTestConfig& config = *it->second;
    // A forced value hides the stored one and is returned unwrapped, even for a player who was
    // never assigned.
    if (config.IsForceValue) return config.ForceValue;
    const int32_t value = m_Data.GetInt(keyNameAB, config.DefaultValue);
    // Negative values leave before the remainder, which would alter them (-4 % 3 is -1), and so
    // does a test without variants. A stored 5 with three variants becomes 2.
    if (value < 0 || config.ListEventsAB.empty()) return value;
    return value % config.VariantCount();
}

// Writes the number unchecked and unreported; GetValue wraps it on reading, and a forced test
// keeps answering ForceValue.
void AnalyticABTestModule::SetValue(std::string_view keyNameAB, int32_t value) { m_Data.SetInt(keyNameAB, value); }

std::shared_ptr<ABTestConfig> AnalyticABTestModule::GetConfig(std::string_view keyNameAB) const {
    auto it = m_Configs.find(keyNameAB);
    return it == m_Configs.end() ? nullptr : it->second;
}

}  // namespace Zorvo
