#include "core/base/BaseBehaviour.h"

namespace Zorvo {

std::unordered_map<TypeId, ObjectHolder>& BaseBehaviour::FindDictionary() {
    static std::unordered_map<TypeId, ObjectHolder> s_FindDictionary;
    return s_FindDictionary;
}

}  // namespace Zorvo
