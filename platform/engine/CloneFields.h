#pragma once
// What a template copy of a component takes over, described once beside the members, as records
// describe their fields:
//
//   class Door : public engine::Component {
//   public:
//       ENGINE_CLONEABLE(Door)
//       float speed = 1;
//       engine::Ref<engine::GameObject> hinge;
//       std::vector<engine::Ref<Door>> linked;
//       static constexpr auto CloneFields() {
//           return std::tuple{engine::Field{"speed", &Door::speed}, engine::Field{"hinge", &Door::hinge},
//                             engine::Field{"linked", &Door::linked}};
//       }
//
//   private:
//       bool m_open = false;  // not listed: a copy starts closed
//   };
//
// A subclass puts its base's description first (std::tuple{Base::CloneFields(), engine::Field{...}})
// or, when it adds nothing a copy takes over, simply inherits it.
//
// Policy: a copy is a new object of the same type (default-constructed) that takes the listed members
// by assignment, and the component's enabled switch; whatever is not listed starts as in a new object
// (run-time state, caches, handlers). A member of type Ref<T> or std::vector<Ref<T>> is a reference:
// once the whole template is copied, a reference to one of the template's parts (its objects and
// components) points at that part's copy, and a reference to anything outside the template is kept.
// References held inside other members (a struct, a map) are not seen; list them as members.
// A described type needs a public default constructor; a cloneable type without CloneFields() does
// not compile.
//
// Every cloneable type is listed in CloneableTypes() before main, so that one check covers them all,
// those described later included.
//
// Thread: main thread, like the scene.
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Field.h"
#include "platform/engine/Object.h"

namespace engine {

class Component;

template <class T>
concept DescribesCloneFields = requires {
    T::CloneFields();
};

// Names a class without needing its definition: the address is the same in every translation unit.
template <class T>
inline constexpr char TypeKind = 0;
template <class T>
constexpr const void* KindOf() {
    return &TypeKind<T>;
}

// One reference (a member, or one element of a list member), whatever it points at.
class ReferenceSlot {
public:
    ReferenceSlot(RefBase& ref, const void* targetKind) : m_ref(&ref), m_targetKind(targetKind) {}
    // The object it points at, or null.
    Object* target() const { return m_ref->object(); }
    // Points it at a copy of its current target.
    void RetargetToCopy(Object* copy) const { m_ref->PointAtCopy(copy); }
    // Points it at `object`, which the caller knows to be of targetKind(); `typed` is the object seen
    // as that kind.
    void Retarget(Object* object, void* typed) const { m_ref->PointAt(object, typed); }
    // KindOf<T>() for a Ref<T>.
    const void* targetKind() const { return m_targetKind; }
    const void* address() const { return m_ref; }

private:
    RefBase* m_ref;
    const void* m_targetKind;
};

// A list member of references.
class ReferenceList {
public:
    template <class T>
    ReferenceList(std::vector<Ref<T>>& list)
        : m_list(&list),
          m_targetKind(KindOf<T>()),
          m_size([](void* l) { return static_cast<std::vector<Ref<T>>*>(l)->size(); }),
          m_at([](void* l, size_t i) -> RefBase& { return (*static_cast<std::vector<Ref<T>>*>(l))[i]; }),
          m_resize([](void* l, size_t n) { static_cast<std::vector<Ref<T>>*>(l)->resize(n); }) {}

    size_t size() const { return m_size(m_list); }
    ReferenceSlot at(size_t i) const { return ReferenceSlot(m_at(m_list, i), m_targetKind); }
    // Grows with empty references or drops the last ones.
    void Resize(size_t n) const { m_resize(m_list, n); }
    const void* targetKind() const { return m_targetKind; }
    const void* address() const { return m_list; }

private:
    void* m_list;
    const void* m_targetKind;
    size_t (*m_size)(void*);
    RefBase& (*m_at)(void*, size_t);
    void (*m_resize)(void*, size_t);
};

// Sees every described member of a component, in description order (the base's first).
class CloneFieldVisitor {
public:
    // A member copied as it is.
    virtual void Value(const char* /*name*/, const void* /*member*/) {}
    virtual void Reference(const char* /*name*/, ReferenceSlot /*slot*/) {}
    // By default each element, as a Reference.
    virtual void References(const char* name, ReferenceList list) {
        for (size_t i = 0; i < list.size(); ++i) Reference(name, list.at(i));
    }

protected:
    ~CloneFieldVisitor() = default;
};

namespace clone_detail {

template <class M>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {
    using Target = T;
};
template <class M>
struct RefTarget {
    using Type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
};

template <class Obj, class Fn, class... Fs>
void Walk(Obj& object, Fn& fn, const std::tuple<Fs...>& fields);

template <class Obj, class Fn, class C, class M>
void Walk(Obj& object, Fn& fn, const Field<C, M>& field) {
    fn(field.name, object.*(field.member));
}

template <class Obj, class Fn, class... Fs>
void Walk(Obj& object, Fn& fn, const std::tuple<Fs...>& fields) {
    std::apply([&](const auto&... f) { (Walk(object, fn, f), ...); }, fields);
}

struct Visit {
    CloneFieldVisitor& visitor;
    template <class M>
    void operator()(const char* name, M& member) const {
        if constexpr (IsRefList<M>::value)
            visitor.References(name, ReferenceList(member));
        else if constexpr (!std::is_void_v<typename RefTarget<M>::Type>)
            visitor.Reference(name, ReferenceSlot(member, KindOf<typename RefTarget<M>::Type>()));
        else
            visitor.Value(name, &member);
    }
};

template <class T, class... Fs>
void CopyFields(const T& from, T& to, const std::tuple<Fs...>& fields);
template <class T, class C, class M>
void CopyFields(const T& from, T& to, const Field<C, M>& field) {
    to.*(field.member) = from.*(field.member);
}
template <class T, class... Fs>
void CopyFields(const T& from, T& to, const std::tuple<Fs...>& fields) {
    std::apply([&](const auto&... f) { (CopyFields(from, to, f), ...); }, fields);
}

// The engine-owned state of a component a copy takes over.
struct ComponentState {
    static void Copy(const Component& from, Component& to);
};

}  // namespace clone_detail

// Applies T's description to `object`.
template <class T>
void VisitCloneFieldsOf(T& object, CloneFieldVisitor& visitor) {
    if constexpr (DescribesCloneFields<T>) {
        clone_detail::Visit visit{visitor};
        clone_detail::Walk(object, visit, T::CloneFields());
    }
}

// A copy of `original` from its description, not attached.
template <class T>
std::unique_ptr<Component> CloneOf(const T& original) {
    static_assert(DescribesCloneFields<T>,
                  "a cloneable component lists what its copies take over in static CloneFields()");
    auto copy = std::make_unique<T>();
    clone_detail::ComponentState::Copy(original, *copy);
    clone_detail::CopyFields(original, *copy, T::CloneFields());
    return copy;
}

// --- every cloneable type of the program, for checks that must cover all of them

struct CloneableType {
    // A class an object of this type may be referred to as: the type itself, or a class whose members
    // its description lists.
    struct Kind {
        const void* kind;               // KindOf<that class>()
        const std::type_info* type;     // that class, for messages
        void* (*as)(Component&);        // an object of this type, seen as that class
        bool (*isA)(const Component&);  // whether any component is one of that class
        // That class's own description applied to a component that isA it; null for a class that has
        // none (a base that adds nothing a copy takes over).
        void (*visitFields)(Component&, CloneFieldVisitor&);
    };
    const char* name;
    std::unique_ptr<Component> (*create)();  // null when the type cannot be default-constructed
    std::vector<Kind> kinds;                 // the type itself first
    bool described() const { return kinds.front().visitFields != nullptr; }
};

// Filled before main by ENGINE_CLONEABLE, one entry per type, in no particular order.
const std::vector<CloneableType>& CloneableTypes();
bool AddCloneableType(CloneableType type);

namespace clone_detail {

template <class T, class C>
CloneableType::Kind KindAs() {
    CloneableType::Kind k{KindOf<C>(), &typeid(C),
                          [](Component& c) -> void* { return static_cast<C*>(&dynamic_cast<T&>(c)); },
                          [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }, nullptr};
    if constexpr (DescribesCloneFields<C>)
        k.visitFields = [](Component& c, CloneFieldVisitor& v) { VisitCloneFieldsOf(dynamic_cast<C&>(c), v); };
    return k;
}

template <class T>
struct AddOwnerKinds {
    std::vector<CloneableType::Kind>& kinds;
    template <class C>
    void Add() {
        for (const CloneableType::Kind& k : kinds)
            if (k.kind == KindOf<C>()) return;
        kinds.push_back(KindAs<T, C>());
    }
};

template <class T, class... Fs>
void OwnerKinds(AddOwnerKinds<T>& add, const std::tuple<Fs...>& fields);
template <class T, class C, class M>
void OwnerKinds(AddOwnerKinds<T>& add, const Field<C, M>&) {
    add.template Add<C>();
}
template <class T, class... Fs>
void OwnerKinds(AddOwnerKinds<T>& add, const std::tuple<Fs...>& fields) {
    std::apply([&](const auto&... f) { (OwnerKinds(add, f), ...); }, fields);
}

}  // namespace clone_detail

template <class T>
bool RegisterCloneable(const char* name) {
    CloneableType type{name, nullptr, {clone_detail::KindAs<T, T>()}};
    if constexpr (std::is_default_constructible_v<T>)
        type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (DescribesCloneFields<T>) {
        clone_detail::AddOwnerKinds<T> add{type.kinds};
        clone_detail::OwnerKinds(add, T::CloneFields());
    }
    return AddCloneableType(std::move(type));
}

}  // namespace engine
