#pragma once
// Reads the authored A/B tests (the services config's "abTestConfigs", a list of test objects, oldest
// first) through the engine's asset reader, so each problem is a line naming the file and the field.
//
// Policy:  a test must carry the name forms of ABTestNames.h (a key ending in "_" + date, variants
//          ending in "v" + version), weights that are whole numbers and not negative, a forced index
//          that is one of its variants, a percentage from 0 to 100, and must pass the assignment
//          checks (ABTestValidation.h, their texts as the reason); key names and dates are unique in
//          the list. Each failure is an error, so the config is refused before anyone is assigned.
// Thread:  one reader per load, on one thread.
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class AssetReader;
}

namespace Zorvo {

struct ABTestConfig;

// Reads the optional list `key` of `root` into `out`; absent or null is no tests.
void ReadAbTestConfigs(engine::AssetReader& reader, const nlohmann::json& root, std::string_view key,
                       std::vector<std::shared_ptr<ABTestConfig>>& out);

}  // namespace Zorvo
