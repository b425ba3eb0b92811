#pragma once
// Registry keys for types. A key is the address of a per-type tag, so it works for types that are
// only forward-declared where the key is taken (the six accessors look up types core cannot see).
#include <string>
#include <string_view>

// Outside namespace Zorvo on purpose: GCC leaves the function's own namespace off the type names it
// prints, which would drop "Zorvo::" from every name.
namespace zorvo_type_name {
template <class T>
const char* Pretty() {
    return __PRETTY_FUNCTION__;
}
}  // namespace zorvo_type_name

namespace Zorvo {

using TypeId = const void*;

namespace detail {
template <class T>
inline constexpr char TYPE_TAG = 0;

std::string ParsePrettyTypeName(std::string_view pretty);
}  // namespace detail

template <class T>
TypeId TypeKey() {
    return &detail::TYPE_TAG<T>;
}

// Namespace-qualified name with template arguments, e.g. "Zorvo::ComponentMap<int>". Used as the key
// of the named caches when no custom name is given.
template <class T>
const std::string& TypeName() {
    static const std::string s_Name = detail::ParsePrettyTypeName(zorvo_type_name::Pretty<T>());
    return s_Name;
}

}  // namespace Zorvo
