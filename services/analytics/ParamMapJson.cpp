#include "services/analytics/ParamMapJson.h"

#include <type_traits>

#include "core/data/storage/JsonConvert.h"

namespace Zorvo {

JsonConvert::Json ParamMapToJson(const ParamMap& param) {
    JsonConvert::Json j = JsonConvert::Json::object();
    for (const auto& [name, value] : param) {
        j[name] = std::visit(
            [](const auto& v) -> JsonConvert::Json {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>)
                    return JsonConvert::FloatValue(v);
                else
                    return JsonConvert::Json(v);
            },
            value);
    }
    return j;
}

std::string ParamMapToJsonText(const ParamMap& param) {
    // Non-finite floats have no JSON form: the library writes null; bad UTF-8 is replaced, not thrown.
    return ParamMapToJson(param).dump(-1, ' ', false, JsonConvert::Json::error_handler_t::replace);
}

}  // namespace Zorvo
