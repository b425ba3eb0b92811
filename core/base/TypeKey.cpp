/*
 * Cuts the type's name out of a compiler's function signature, or returns the whole text when the
 * "T = " marker is absent.
 */
#include "core/base/TypeKey.h"

namespace Zorvo::detail {

// GCC: "... TypeName() [with T = Zorvo::X; ...]"; Clang: "... TypeName() [T = Zorvo::X]".
std::string ParsePrettyTypeName(std::string_view pretty) {
    size_t at = pretty.find("T = ");
    if (at == std::string_view::npos) return std::string(pretty);
    at += 4;
    int depth = 0;
    size_t end = at;
    for (; end < pretty.size(); ++end) {
        char c = pretty[end];
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')') --depth;
        // At depth 0 this bracket ends the signature; in "int [3]" it only brings depth from 1 to
        // 0.
        if (c == ']' && depth-- == 0) break;
        if (c == ';' && depth == 0) break;
    }
    return std::string(pretty.substr(at, end - at));
}

}  // namespace Zorvo::detail
