/*
 * Keeps the registry's objects and factories in one holder per runtime, and does the work on them
 * that needs no template.
 */
#include "core/base/Pool.h"

#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"

namespace Zorvo {
namespace {

struct PoolDictionaries {
    std::unordered_map<TypeId, ObjectHolder> m_Dict;
    // Each value is a Factory of its key's type, which GetCreate casts back.
    std::unordered_map<TypeId, std::any> m_DictCreate;
};

}  // namespace

std::unordered_map<TypeId, ObjectHolder>& Pool::Dict() { return engine::Held<PoolDictionaries>().m_Dict; }

std::unordered_map<TypeId, std::any>& Pool::DictCreate() { return engine::Held<PoolDictionaries>().m_DictCreate; }

void Pool::LogNullSet() { engine::Log::Error("Cannot set null object to Pool"); }

void Pool::Set(TypeId type, ObjectHolder obj) {
    if (!type) return LogNullSet();
    Dict()[type] = std::move(obj);
}

void Pool::ClearAll() {
    ClearAllSingle();
    ClearAllCreate();
}
// Raw pointers from Get to owned records may dangle after this; GetShared holders keep theirs.
void Pool::ClearAllSingle() { Dict().clear(); }
void Pool::ClearAllCreate() { DictCreate().clear(); }

}  // namespace Zorvo
