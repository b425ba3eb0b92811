/*
 * Fallback for stores that cannot set a value aside: the problem is only logged.
 */
#include "core/data/storage/IDataService.h"

#include "platform/engine/Log.h"

namespace Zorvo {

void IDataService::KeepUnreadable(std::string_view, std::string_view problem) const {
    engine::Log::Error(std::string(problem) + "; this store keeps no copy of it");
}

}  // namespace Zorvo
