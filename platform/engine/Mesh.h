#pragma once
// A mesh is an authored asset shared by every renderer that shows it. The game only needs its
// blend-shape count; the drawing path needs a hint of what to draw, since the picture is built
// from simple shapes rather than triangles.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// What the drawing path draws for a mesh, in the mesh's local space, centred on its origin.
enum class MeshKind {
    None,  // nothing is drawn
    Quad,  // a flat rectangle of size.x by size.y
    Box,   // a box of size
    Disc,  // a filled ellipse of size.x by size.y
    Ring,  // concentric bands between innerRatio × size and size; blend shape i is band i, innermost first (100 takes
           // it away)
    Tail,  // a strip of paper hanging from the top edge; blend shape 0 collapses it, the rest thicken it
};

const char* MeshKindName(MeshKind kind);
// Reads a kind by its name as MeshKindName writes it; false (and `out` untouched) for anything else.
bool TryParseMeshKind(std::string_view name, MeshKind& out);

struct Mesh {
    std::string name;
    int blendShapeCount = 0;
    MeshKind kind = MeshKind::Box;
    Vec3 size{1, 1, 1};
    // Rings: inner edge as a fraction of the outer size.
    float innerRatio = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
