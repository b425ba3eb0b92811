/*
 * Gives the Controllers templates their shared map and their error line.
 */
#include "core/base/Controllers.h"

#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"

namespace Zorvo {
namespace {

struct ControllerDictionary {
    std::unordered_map<TypeId, ObjectHolder> m_Dict;
};

}  // namespace

// Fetched anew on each call, because the map changes with the live runtime.
std::unordered_map<TypeId, ObjectHolder>& Controllers::Dict() { return engine::Held<ControllerDictionary>().m_Dict; }

void Controllers::LogNullController() { engine::Log::Error("add null controller"); }

}  // namespace Zorvo
