#pragma once
// A box in its object's local space: a tap target and a marker for board authoring.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 size;
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
};

class BoxCollider : public Component {
public:
    ENGINE_CLONEABLE(BoxCollider)
    Vec3 center{};
    Vec3 size{1, 1, 1};

    static constexpr auto CloneFields() {
        return std::tuple{Field{"center", &BoxCollider::center}, Field{"size", &BoxCollider::size}};
    }
};

}  // namespace engine
