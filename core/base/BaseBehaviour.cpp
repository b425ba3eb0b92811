#include "core/base/BaseBehaviour.h"

#include "platform/engine/ServiceSet.h"

namespace Zorvo {
namespace {

struct FindCache {
    std::unordered_map<TypeId, ObjectHolder> s_FindDictionary;
};

}  // namespace

std::unordered_map<TypeId, ObjectHolder>& BaseBehaviour::FindDictionary() {
    return engine::Held<FindCache>().s_FindDictionary;
}

}  // namespace Zorvo
