#pragma once
// The built-in table of regions: eight region names, in the order a look-up tries them, each with its
// countries (lower-case ISO 3166-1 two-letter code → lower-case English name). A country may sit in
// more than one region; the first region in table order wins, so every "gdpr" country answers "gdpr"
// and never "europe".
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "core/data/storage/Fields.h"

namespace Zorvo {

struct RegionCountries {
    std::string region;
    std::map<std::string, std::string> countries;

    static constexpr auto Fields() {
        return std::tuple{Field{"region", &RegionCountries::region}, Field{"countries", &RegionCountries::countries}};
    }
};

// The table as JSON text: an array of {"region": name, "countries": {code: name, ...}}, in table order.
extern const std::string_view REGION_TABLE_JSON;

}  // namespace Zorvo
