/*
 * Converts mesh kinds to and from their text names by scanning one table, so both directions
 * agree.
 */
#include "platform/engine/Mesh.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The size must match the number of rows: a spare slot would hold a null name.
constexpr std::array<std::pair<MeshKind, const char*>, 6> KIND_NAMES{{
    {MeshKind::None, "None"},
    {MeshKind::Quad, "Quad"},
    {MeshKind::Box, "Box"},
    {MeshKind::Disc, "Disc"},
    {MeshKind::Ring, "Ring"},
    {MeshKind::Tail, "Tail"},
}};

}  // namespace

const char* MeshKindName(MeshKind kind) {
    for (const auto& [k, name] : KIND_NAMES)
        if (k == kind) return name;
    return "None";
}

bool TryParseMeshKind(std::string_view name, MeshKind& out) {
    for (const auto& [k, text] : KIND_NAMES)
        if (name == text) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
