#include "core/base/BaseBehaviour.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"

namespace Zorvo {
namespace {

struct FindCache {
    std::unordered_map<TypeId, ObjectHolder> s_FindDictionary;
};

}  // namespace

void BaseBehaviour::WalkActiveObjects(const std::function<bool(engine::GameObject&)>& visit) {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (!rt) return;
    bool more = true;
    rt->WalkLoaded([&](engine::GameObject& go) {
        // false skips the object's children; once `visit` is done every later object is skipped
        if (!more || !go.activeInHierarchy()) return false;
        more = visit(go);
        return more;
    });
}

std::unordered_map<TypeId, ObjectHolder>& BaseBehaviour::FindDictionary() {
    return engine::Held<FindCache>().s_FindDictionary;
}

}  // namespace Zorvo
