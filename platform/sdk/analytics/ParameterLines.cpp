/*
 * Turns a list of SDK parameters into one nested JSON object. Both public overloads pass to the
 * same template, which visits each value and picks the JsonLine writer for its type.
 */
#include "platform/sdk/analytics/ParameterLines.h"

#include <type_traits>
#include <variant>

namespace sdk {

namespace {

template <class P>
void Write(JsonLine& line, std::string_view member, std::span<const P> parameters) {
    // An empty list still gives an empty object, so the member is there either way.
    line.BeginObject(member);
    for (const P& p : parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The types are matched exactly, so a bool is written as true or false and not as
                // a number. Whatever matches none of them must convert to int64_t.
                if constexpr (std::is_same_v<V, std::string_view>)
                    line.Text(p.name, v);
                else if constexpr (std::is_same_v<V, bool>)
                    line.Bool(p.name, v);
                else if constexpr (std::is_same_v<V, float>)
                    line.Float(p.name, v);
                else if constexpr (std::is_same_v<V, double>)
                    line.Double(p.name, v);
                else
                    line.Int(p.name, v);
            },
            p.value);
    }
    line.EndObject();
}

}  // namespace

void WriteParameters(JsonLine& line, std::string_view member, std::span<const EventParameter> parameters) {
    Write(line, member, parameters);
}

void WriteParameters(JsonLine& line, std::string_view member, std::span<const FirebaseParameter> parameters) {
    Write(line, member, parameters);
}

}  // namespace sdk
