#pragma once
// Objects that higher layers keep for the length of one engine runtime: registries, the live links
// between layers, the preference store, the data folder, the main-thread dispatcher. Each is keyed by
// an address its layer owns and made on first use; the set releases them in reverse order of creation.
//
//   struct Counts { int saves = 0; };
//   int& Saves() { return engine::Held<Counts>().saves; }
//   IShop* IShop::Current() { return engine::HeldLink<IShop>(); }
//
// Which set: the live runtime's (the innermost Runtime object alive); with no live runtime, the
// process's own set, made at first use and kept, never released, until the process ends. So a tool or
// a test that makes no runtime still gets working registries, shared by everything else that runs
// without one; a test that needs a clean slate makes a Runtime.
//
// Main thread only: neither the set nor the choice of set is locked. Work on other threads looks
// nothing up here; it is handed what it needs on the main thread and keeps the reference (the
// main-thread dispatcher reaches other threads its own way). An object held here lives as long as
// its runtime.
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ServiceSet {
public:
    ServiceSet() = default;
    ~ServiceSet() { ReleaseAll(); }
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // The service under `key`, or null.
    void* Find(const void* key) const;
    // Adds `service` under `key`; a key already present keeps its first service (the later one is
    // released at once).
    void Add(const void* key, std::shared_ptr<void> service);

    // The T under `key`, default-made and added when absent.
    template <class T>
    T& FindOrMake(const void* key) {
        if (void* found = Find(key)) return *static_cast<T*>(found);
        auto made = std::make_shared<T>();
        T& ref = *made;
        Add(key, std::move(made));
        return ref;
    }

    // Releases every service, the newest first. A service that a destructor asks for meanwhile is made
    // again and released in turn, so nothing reads a half-released one.
    void ReleaseAll();
    size_t size() const { return m_services.size(); }

private:
    std::vector<std::pair<const void*, std::shared_ptr<void>>> m_services;
};

// The set of the live runtime, or the process's own when no runtime is alive (see above).
ServiceSet& CurrentServices();

namespace detail {
template <class T>
inline constexpr char HELD_KEY = 0;
template <class I>
struct LinkSlot {
    I* current = nullptr;
};
}  // namespace detail

// The T of the current set, keyed by its type: each holder type is one service.
template <class T>
T& Held() {
    return CurrentServices().FindOrMake<T>(&detail::HELD_KEY<T>);
}

// The current set's link to the registered I (null: none): how a lower layer reaches the one object
// of a higher layer that registers itself. Not owned; the registered object clears it before it goes.
template <class I>
I*& HeldLink() {
    return Held<detail::LinkSlot<I>>().current;
}

}  // namespace engine
