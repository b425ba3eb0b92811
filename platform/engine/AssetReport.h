#pragma once
// What every asset loader hands back besides its content: each problem it met, as a line naming the
// file and the field. Any error means the loader handed no content out.
#include <string>
#include <vector>

namespace engine {

struct AssetReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

}  // namespace engine
