#pragma once
// A record describes its members once, and that one list serves JSON, the table import and the
// developer menu's field groups:
//
//   struct Sample {
//       int32_t level = 1;
//       std::string name;
//       bool IsFirst() const { return level == 1; }
//       static constexpr auto Fields() {
//           return std::tuple{Zorvo::Field{"level", &Sample::level}, Zorvo::Field{"name", &Sample::name}};
//       }
//       // Optional: read-only values written after the members and never read back.
//       static constexpr auto Properties() { return std::tuple{Zorvo::Property{"IsFirst", &Sample::IsFirst}}; }
//   };
#include <tuple>
#include <type_traits>

#include "platform/engine/Field.h"

namespace Zorvo {

using engine::Field;

template <class C, class R>
struct Property {
    const char* name;
    R (C::*getter)() const;
};
template <class C, class R>
Property(const char*, R (C::*)() const) -> Property<C, R>;

template <class T>
concept Described = requires {
    T::Fields();
};

template <class T>
concept HasProperties = requires {
    T::Properties();
};

// visit(name, member) for every member in field order; `record` may be const.
template <class T, class Visit>
void ForEachField(T& record, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); },
               std::remove_const_t<T>::Fields());
}

// visit(name, value) for every read-only property in order (none when the record has none).
template <class T, class Visit>
void ForEachProperty(const T& record, Visit&& visit) {
    if constexpr (HasProperties<T>) {
        std::apply([&](const auto&... prop) { (visit(prop.name, (record.*(prop.getter))()), ...); }, T::Properties());
    }
}

}  // namespace Zorvo
