#include "core/base/Controllers.h"

#include "platform/engine/Log.h"

namespace Zorvo {

std::unordered_map<TypeId, ObjectHolder>& Controllers::Dict() {
    static std::unordered_map<TypeId, ObjectHolder> m_Dict;
    return m_Dict;
}

void Controllers::LogNullController() { engine::Log::Error("add null controller"); }

}  // namespace Zorvo
