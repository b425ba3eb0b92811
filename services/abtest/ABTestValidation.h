#pragma once
// The checks a test must pass before anyone is assigned to it, with the texts the log carries for
// each fault: an empty key, an empty or repeated variant name, weights that do not match the
// variants one to one, weights that sum to 0. A weight of 0 is only a warning.
//
// Usage:   the assignment module checks every test it sets up; the asset loader checks the same way,
//          so an authored test with a fault is refused before the game starts.
// Thread:  pure, any thread.
#include <string>
#include <vector>

namespace Zorvo {

struct ABTestConfig;

struct ABTestValidation {
    std::vector<std::string> errors;  // each a whole log text: "AB Sum ratio = 0:AB_20220414"
    std::vector<std::string> warnings;

    bool ok() const { return errors.empty(); }
};

ABTestValidation ValidateAbTest(const ABTestConfig& config);

}  // namespace Zorvo
