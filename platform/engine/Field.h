#pragma once
// One named member of a class: the shape in which records describe their stored fields and components
// describe what a template copy takes over, so both read the same way.
//
//   static constexpr auto Fields() { return std::tuple{Field{"level", &Sample::level}}; }
namespace engine {

template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};
template <class C, class M>
Field(const char*, M C::*) -> Field<C, M>;

}  // namespace engine
