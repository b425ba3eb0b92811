#include "platform/engine/ServiceSet.h"

namespace engine {

void* ServiceSet::Find(const void* key) const {
    for (const auto& [k, service] : m_services)
        if (k == key) return service.get();
    return nullptr;
}

void ServiceSet::Add(const void* key, std::shared_ptr<void> service) {
    if (Find(key)) return;
    m_services.emplace_back(key, std::move(service));
}

void ServiceSet::ReleaseAll() {
    while (!m_services.empty()) {
        // Out of the list before it goes: its destructor may look services up, or add some.
        std::shared_ptr<void> last = std::move(m_services.back().second);
        m_services.pop_back();
        last.reset();
    }
}

}  // namespace engine
