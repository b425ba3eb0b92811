/*
 * Flattens a parameter map into the caller's list of name and value entries, in map order,
 * dropping what the list held before.
 */
#include "services/analytics/SdkParameters.h"

#include <type_traits>

namespace Zorvo {

void ToEventParameters(const ParamMap& param, std::vector<sdk::EventParameter>& out) {
    out.clear();
    for (const auto& [name, value] : param) {
        // The init-capture of `name` is needed because a C++17 lambda cannot capture a structured
        // binding directly.
        std::visit(
            [&, &name = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    out.push_back({name, std::string_view(v)});
                else
                    out.push_back({name, v});
            },
            value);
    }
}

}  // namespace Zorvo
