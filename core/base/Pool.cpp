#include "core/base/Pool.h"

#include "platform/engine/Log.h"

namespace Zorvo {

std::unordered_map<TypeId, ObjectHolder>& Pool::Dict() {
    static std::unordered_map<TypeId, ObjectHolder> m_Dict;
    return m_Dict;
}

std::unordered_map<TypeId, std::any>& Pool::DictCreate() {
    static std::unordered_map<TypeId, std::any> m_DictCreate;
    return m_DictCreate;
}

void Pool::LogNullSet() { engine::Log::Error("Cannot set null object to Pool"); }

void Pool::Set(TypeId type, ObjectHolder obj) {
    if (!type) return LogNullSet();
    Dict()[type] = std::move(obj);
}

void Pool::ClearAll() {
    ClearAllSingle();
    ClearAllCreate();
}
void Pool::ClearAllSingle() { Dict().clear(); }
void Pool::ClearAllCreate() { DictCreate().clear(); }

}  // namespace Zorvo
