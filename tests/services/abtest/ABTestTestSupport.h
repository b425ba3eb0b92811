#pragma once
// A/B tests as the tests make them: a key and one variant per weight, named key + "_v" + (i + 1).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/abtest/ABTestConfig.h"

namespace abtest {

inline std::shared_ptr<Zorvo::ABTestConfig> MakeTest(const std::string& key, std::vector<int32_t> weights,
                                                     bool isActive = true) {
    auto test = std::make_shared<Zorvo::ABTestConfig>();
    test->KeyName = key;
    test->IsActive = isActive;
    for (size_t i = 0; i < weights.size(); ++i) test->ListEventsAB.push_back(key + "_v" + std::to_string(i + 1));
    test->ListRandomRatio = std::move(weights);
    return test;
}

}  // namespace abtest
