#pragma once
// A material is an authored asset shared by every renderer that shows it: renderers hold
// shared handles, so "the same material" is pointer identity, as in an editor.
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

struct Material {
    std::string name;
    Color color;
    // A short mark drawn on top of the colour so colour-blind players can tell papers apart.
    std::string mark;
};

using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace engine
