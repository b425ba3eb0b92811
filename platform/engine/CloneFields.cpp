#include "platform/engine/CloneFields.h"

#include "platform/engine/Component.h"

namespace engine {

namespace {

// Filled during static initialisation, from many translation units: made on first use.
std::vector<CloneableType>& Registry() {
    static std::vector<CloneableType> types;
    return types;
}

}  // namespace

const std::vector<CloneableType>& CloneableTypes() { return Registry(); }

bool AddCloneableType(CloneableType type) {
    Registry().push_back(std::move(type));
    return true;
}

void clone_detail::ComponentState::Copy(const Component& from, Component& to) { to.m_enabled = from.m_enabled; }

}  // namespace engine
