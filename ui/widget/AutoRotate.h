#pragma once
// Turns its object at a constant rate, about its own axes or the world's.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Zorvo {

class AutoRotate : public engine::Component {
public:
    ENGINE_CLONEABLE(AutoRotate)
    enum class spaceEnum { Local = 0, World = 1 };

    // Degrees per second about x, y, z.
    engine::Vec3 rotateVector{0, 0, 0};
    spaceEnum rotateSpace = spaceEnum::Local;

    AutoRotate() = default;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"rotateVector", &AutoRotate::rotateVector},
                          engine::Field{"rotateSpace", &AutoRotate::rotateSpace}};
    }

    void Update() override;
};

}  // namespace Zorvo
