/*
 * Number conversions and message texts behind the templates of JsonConvert.h. The two readers
 * check type and range first and write `out` only on success, so a refused value leaves the
 * caller's number as it was.
 */
#include "core/data/storage/JsonConvert.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace Zorvo::JsonConvert {

Json FloatValue(float value) {
    // A float widened as it is prints as 0.10000000149011612; its shortest text reads back exactly.
    if (!std::isfinite(value)) return Json(nullptr);
    // 0.1f becomes the text "0.1", which is parsed as the double nearest to 0.1 and so prints as
    // 0.1 again.
    double widened = 0;
    NumberText::Parse(NumberText::Float(value), widened);
    return Json(widened);
}

bool ReadInteger(const Json& j, int64_t min, int64_t max, int64_t& out) {
    // Tested before the signed case because the library counts unsigned numbers as integers too,
    // and one above the int64_t range would wrap when read as signed. The cast of `max` relies on
    // it not being negative.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < min || v > max) return false;
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        // A whole number written with a fraction part (3.0) still fits.
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
            return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool ReadReal(const Json& j, double min, double max, double& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Keeps the caller's narrowing in range: 1e39 is a valid double but is refused for a float
    // member.
    if (d < min || d > max) return false;
    out = d;
    return true;
}

std::string DescribeReadIssues(std::string_view source, const ReadIssues& issues) {
    std::string list;
    for (const std::string& p : issues.paths) {
        if (!list.empty()) list += ", ";
        list += p;
    }
    return std::string(source) + ": values that do not fit were left at their defaults: " + list;
}

std::string DescribeWrongShape(std::string_view source, const Json& value) {
    return std::string(source) + " holds a JSON " + value.type_name() + " of the wrong shape; read as nothing";
}

void ReportProblem(std::string_view problem) { engine::Log::Warning("JsonModule: " + std::string(problem)); }

}  // namespace Zorvo::JsonConvert
