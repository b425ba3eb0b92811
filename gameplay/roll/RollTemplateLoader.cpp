/*
 * Turns a JSON description of a roll into a detached object tree and hands it out only when no
 * error was recorded. Each child names a role, which decides the components it gets and the fields
 * that are read; the parts are noted by role in a table. Once all children are read, checks that
 * span several parts run against that table, and only then are the roll's references filled in.
 * Reading goes on past most faults, so one load can report many of them.
 */
#include "gameplay/roll/RollTemplateLoader.h"

#include <nlohmann/json.hpp>

#include "gameplay/roll/ConnectorSheet.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "gameplay/roll/SideSheet.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/AssetReader.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSettingsReader.h"
#include "platform/engine/ParticleSystem.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::AssetReader;
using engine::Limits;
using engine::Vec3;

// Far above what a roll needs (the shipped side mesh has 16 blend shapes and 17 material slots), low
// enough that a slip cannot make a renderer allocate without end.
constexpr int32_t MAX_BLEND_SHAPES = 256;
constexpr int32_t MAX_MATERIAL_SLOTS = 256;

// The parts of a roll the template must provide, each exactly once.
enum class Role { ConnectorUp, ConnectorDown, Front, InnerCarton, OuterDown, Outer, Side, FxDisappear, Count };

// Ties a role's key in the asset to its enum value and to the smallest blend-shape count its mesh
// may have.
struct RoleInfo {
    std::string_view name;
    Role value;
    int minBlendShapes;  // what the code drives
};

// Entries must stand in the order of Role, because the table is indexed with the enum's value. A
// minimum is the highest shape driven plus one: the front sheet drives shape 2, so its mesh needs
// 3.
constexpr RoleInfo ROLES[] = {
    {"connectorUp", Role::ConnectorUp, ConnectorSheet::SHAPE_THICKNESS + 1},
    {"connectorDown", Role::ConnectorDown, ConnectorSheet::SHAPE_THICKNESS + 1},
    {"front", Role::Front, FrontSheet::SHAPE_THICKNESS + 1},
    {"innerCarton", Role::InnerCarton, 0},
    {"outerDown", Role::OuterDown, 0},
    {"outer", Role::Outer, OuterSheet::SHAPE_THICKNESS + 1},
    {"side", Role::Side, 1},
    {"fxDisappear", Role::FxDisappear, 0},
};
// Fails the build when a role is added to the enum but not to the table. It compares the counts
// only, not the order.
static_assert(std::size(ROLES) == static_cast<size_t>(Role::Count));

// What the checks after the children need to know about each part.
struct Part {
    // Set as soon as a child claims the role, even if its other fields turn out faulty, so that a
    // broken part is not also reported as absent.
    bool present = false;
    std::string path;
    engine::GameObject* object = nullptr;
    engine::Renderer* renderer = nullptr;
    // Stays null for the disappear effect, which has no mesh, and for a part whose mesh could not
    // be read.
    engine::MeshPtr mesh;
    LayerSheet* layerSheet = nullptr;
    std::string weightsPath;
};

// Serves a single Build call: m_parts gathers what the children provide and is not reset, so a
// second document needs a new Builder.
class Builder {
public:
    explicit Builder(AssetReader& r) : m_r(r) {}

    std::unique_ptr<engine::GameObject> Build(const Json& doc, ToiletRoll*& rollOut, int32_t& maxLayersOut);

private:
    bool ReadMesh(const Json& obj, std::string_view path, engine::MeshPtr& out);
    bool ReadWeights(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                     bool required);
    void ReadLook(const Json& obj, std::string_view path, engine::Renderer& renderer);
    void ReadChild(const Json& child, const std::string& path, engine::GameObject& root);
    void CheckParts(int32_t& maxLayers);

    AssetReader& m_r;
    Part m_parts[static_cast<size_t>(Role::Count)];
};

// Fills a local mesh and passes it on only when its own fields added no error, so a half-read mesh
// never reaches a renderer. Comparing the error count with the one at entry keeps faults found
// earlier, in other parts, from rejecting this mesh.
bool Builder::ReadMesh(const Json& obj, std::string_view path, engine::MeshPtr& out) {
    const Json* v = m_r.Member(obj, path, "mesh", true);
    if (!v) return false;
    std::string at = AssetReader::Child(path, "mesh");
    if (!m_r.ExpectObject(*v, at)) return false;
    const size_t errorsBefore = m_r.errors().size();
    engine::Mesh mesh;
    m_r.ReadString(*v, at, "name", mesh.name);
    std::string kind;
    if (m_r.ReadString(*v, at, "kind", kind) && !engine::TryParseMeshKind(kind, mesh.kind))
        m_r.Error(AssetReader::Child(at, "kind"), "unknown mesh kind \"" + kind + "\"");
    m_r.ReadVec3(*v, at, "size", mesh.size, true, Limits::Between(0, engine::MAX_COORDINATE));
    m_r.ReadInt(*v, at, "blendShapeCount", mesh.blendShapeCount, false, Limits::Between(0, MAX_BLEND_SHAPES));
    m_r.ReadFloat(*v, at, "innerRatio", mesh.innerRatio, false, Limits::UpTo(0, 1));
    if (m_r.errors().size() != errorsBefore) return false;
    out = std::make_shared<const engine::Mesh>(std::move(mesh));
    return true;
}

bool Builder::ReadWeights(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                          bool required) {
    return m_r.ReadNumberList(obj, path, key, out, required,
                              Limits::Between(0, engine::SkinnedMeshRenderer::MAX_BLEND_SHAPE_WEIGHT));
}

// Puts one material in every slot: materialSlots of 17 gives 17 entries sharing the same pointer,
// and an absent field gives a single slot. If the material is missing, the slots hold null.
void Builder::ReadLook(const Json& obj, std::string_view path, engine::Renderer& renderer) {
    const Json* m = m_r.Member(obj, path, "material", true);
    engine::MaterialPtr material;
    if (m) m_r.ReadMaterial(*m, AssetReader::Child(path, "material"), material);
    int32_t slots = 1;
    m_r.ReadInt(obj, path, "materialSlots", slots, false, Limits::Between(1, MAX_MATERIAL_SLOTS));
    renderer.SetSharedMaterials(std::vector<engine::MaterialPtr>(static_cast<size_t>(slots), material));
    m_r.ReadInt(obj, path, "sortingOrder", renderer.sortingOrder, false);
}

void Builder::ReadChild(const Json& child, const std::string& path, engine::GameObject& root) {
    if (!m_r.ExpectObject(child, path)) return;
    std::string name;
    m_r.ReadString(child, path, "name", name);
    Role role{};
    if (!m_r.ReadEnum(child, path, "role", ROLES, role)) {
        // Without a role there is no telling which fields apply or which components to add, so the
        // child is left out of the tree.
        m_r.Skip(child);
        return;
    }
    const std::string_view roleKey = ROLES[static_cast<size_t>(role)].name;
    Part& part = m_parts[static_cast<size_t>(role)];
    // The first child to claim a role keeps it. A later one is rejected before any object is
    // created, and the message names the path of the first.
    if (part.present) {
        m_r.Error(AssetReader::Child(path, "role"),
                  "\"" + std::string(roleKey) + "\" is already given by " + part.path);
        m_r.Skip(child);
        return;
    }
    part.present = true;
    part.path = path;

    // An empty name is replaced by the role's key, so the object still has a name.
    engine::GameObject& go = root.AddChild(name.empty() ? std::string(roleKey) : name);
    part.object = &go;
    Vec3 v;
    // Each setter runs only after its own field was read, so an absent field keeps the transform's
    // default and a value left in v from the previous field is not applied.
    if (m_r.ReadVec3(child, path, "position", v, false)) go.transform().SetLocalPosition(v);
    if (m_r.ReadVec3(child, path, "rotation", v, false)) go.transform().SetLocalEulerAngles(v);
    if (m_r.ReadVec3(child, path, "scale", v, false)) go.transform().SetLocalScale(v);
    bool active = true;
    if (m_r.ReadBool(child, path, "active", active, false)) go.SetActive(active);

    // The effect leaves here because it has neither a mesh nor a sheet; its particle system
    // doubles as the renderer that receives the material.
    if (role == Role::FxDisappear) {
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        part.renderer = &ps;
        ReadLook(child, path, ps);
        // It plays when a tray roll clears, not when the roll appears.
        ps.playOnAwake = false;
        if (const Json* settings = m_r.Member(child, path, "particles", true))
            engine::ReadParticleSettings(m_r, *settings, AssetReader::Child(path, "particles"), ps);
        return;
    }
    engine::MeshPtr mesh;
    // The result is not tested: on failure the mesh stays null and the rest of the child is still
    // read, which brings its other faults to light in the same load.
    ReadMesh(child, path, mesh);
    part.mesh = mesh;
    // The carton has no blend shapes to drive, so it gets a plain mesh renderer and skips the
    // weights and sheets below.
    if (role == Role::InnerCarton) {
        auto& mr = go.AddComponent<engine::MeshRenderer>();
        mr.SetSharedMesh(mesh);
        part.renderer = &mr;
        ReadLook(child, path, mr);
        return;
    }
    auto& smr = go.AddComponent<engine::SkinnedMeshRenderer>();
    smr.SetSharedMesh(mesh);
    part.renderer = &smr;
    ReadLook(child, path, smr);
    std::vector<float> start;
    if (ReadWeights(child, path, "blendShapeWeights", start, false)) {
        // The list may be shorter than the mesh's shape count, leaving the remaining shapes
        // untouched. A longer one is an error and none of it is applied: 3 weights for 2 shapes
        // set nothing.
        if (static_cast<int>(start.size()) > smr.blendShapeCount())
            m_r.Error(AssetReader::Child(path, "blendShapeWeights"),
                      std::to_string(start.size()) + " weights for a mesh with " +
                          std::to_string(smr.blendShapeCount()) + " blend shapes");
        else
            for (size_t i = 0; i < start.size(); ++i) smr.SetBlendShapeWeight(static_cast<int>(i), start[i]);
    }

    Sheet* sheet = nullptr;
    // Only connector, front and outer parts also set layerSheet, which is what makes the weight
    // list required further down. The side gets a sheet without such a list, and outerDown falls
    // to the default with no sheet at all.
    switch (role) {
        case Role::ConnectorUp:
        case Role::ConnectorDown: {
            auto& c = go.AddComponent<ConnectorSheet>();
            c.type = role == Role::ConnectorUp ? ConnectorSheetTypes::Up : ConnectorSheetTypes::Down;
            part.layerSheet = &c;
            sheet = &c;
            break;
        }
        case Role::Front: sheet = part.layerSheet = &go.AddComponent<FrontSheet>(); break;
        case Role::Outer: sheet = part.layerSheet = &go.AddComponent<OuterSheet>(); break;
        case Role::Side: sheet = &go.AddComponent<SideSheet>(); break;
        default: break;
    }
    if (sheet) {
        // Given here directly, so the sheet's own look-up of missing references has nothing to
        // fill when the mesh was read.
        sheet->render = &smr;
        sheet->mesh = mesh;
    }
    if (part.layerSheet) {
        // The path is kept because the list's length can be judged only once the side mesh is
        // known, and the side may come later among the children.
        part.weightsPath = AssetReader::Child(path, "listBlendShapeWeights");
        ReadWeights(child, path, "listBlendShapeWeights", part.layerSheet->listBlendShapeWeights, true);
    }
}

// Runs after all children are read, so their order in the asset does not matter. It reports
// missing roles, then meshes with too few shapes, and last the slots and weight lists that depend
// on the side mesh.
void Builder::CheckParts(int32_t& maxLayers) {
    for (size_t i = 0; i < std::size(ROLES); ++i)
        if (!m_parts[i].present) m_r.Error("children", "no child has the role \"" + std::string(ROLES[i].name) + "\"");
    for (size_t i = 0; i < std::size(ROLES); ++i) {
        const Part& p = m_parts[i];
        // An absent part was reported by the loop above, and a part without a mesh has no count to
        // compare.
        if (!p.present || !p.mesh) continue;
        if (p.mesh->blendShapeCount < ROLES[i].minBlendShapes)
            m_r.Error(AssetReader::Child(p.path, "mesh.blendShapeCount"),
                      "the " + std::string(ROLES[i].name) + " sheet needs at least " +
                          std::to_string(ROLES[i].minBlendShapes) + " blend shapes");
    }
    const Part& side = m_parts[static_cast<size_t>(Role::Side)];
    // The side mesh sets the layer limit, so without it the slot and weight checks have nothing to
    // measure against.
    if (!side.present || !side.mesh || !side.renderer) return;
    // Each shape of the side mesh stands for one layer. With 16 shapes the renderer needs 17
    // slots; 16 slots fail the test, since 16 <= 16.
    maxLayers = side.mesh->blendShapeCount;
    // Slot 0 shows the base material, slot k + 1 layer k.
    if (static_cast<int>(side.renderer->materialCount()) <= maxLayers)
        m_r.Error(AssetReader::Child(side.path, "materialSlots"), "needs more slots than the side mesh's " +
                                                                      std::to_string(maxLayers) +
                                                                      " blend shapes (slot 0 is the base)");
    for (size_t i = 0; i < std::size(ROLES); ++i) {
        const Part& p = m_parts[i];
        if (!p.layerSheet) continue;
        size_t have = p.layerSheet->listBlendShapeWeights.size();
        // One entry more than the layer limit, because the count itself is the index and an
        // emptied roll reads entry 0. A limit of 16 therefore takes 17 entries.
        if (have < static_cast<size_t>(maxLayers) + 1)
            m_r.Error(p.weightsPath,
                      "has " + std::to_string(have) + " entries; a roll can hold up to " + std::to_string(maxLayers) +
                          " layers, so it needs one for each count from 0 to " + std::to_string(maxLayers));
    }
}

// Creates the root and its roll first, since the collider and the children attach to it. A null
// return discards the whole tree, as root owns it.
std::unique_ptr<engine::GameObject> Builder::Build(const Json& doc, ToiletRoll*& rollOut, int32_t& maxLayersOut) {
    if (!m_r.ExpectObject(doc, "")) return nullptr;
    std::string name = "ToiletRoll";
    m_r.ReadString(doc, "", "name", name, false);
    auto root = engine::GameObject::CreateDetached(name);
    auto& roll = root->AddComponent<ToiletRoll>();

    if (const Json* c = m_r.Member(doc, "", "collider", true); c && m_r.ExpectObject(*c, "collider")) {
        auto& box = root->AddComponent<engine::BoxCollider>();
        m_r.ReadVec3(*c, "collider", "center", box.center, false);
        m_r.ReadVec3(*c, "collider", "size", box.size, true, Limits::Extent());
    }
    if (const Json* list = m_r.Member(doc, "", "children", true); list && m_r.ExpectArray(*list, "children"))
        for (size_t i = 0; i < list->size(); ++i) ReadChild((*list)[i], AssetReader::Element("children", i), *root);
    CheckParts(maxLayersOut);
    // This gate must stay ahead of the assignments below: CheckParts has recorded an error for any
    // absent role, so past this point each part's object pointer is set.
    if (m_r.hasErrors()) return nullptr;

    auto part = [this](Role role) -> Part& { return m_parts[static_cast<size_t>(role)]; };
    roll.connectorUpSheet = part(Role::ConnectorUp).object->GetComponent<ConnectorSheet>();
    roll.connectorDownSheet = part(Role::ConnectorDown).object->GetComponent<ConnectorSheet>();
    roll.frontSheet = part(Role::Front).object->GetComponent<FrontSheet>();
    roll.innerCarton = part(Role::InnerCarton).object->GetComponent<engine::MeshRenderer>();
    roll.outerDown = part(Role::OuterDown).object->GetComponent<engine::SkinnedMeshRenderer>();
    roll.outerSheet = part(Role::Outer).object->GetComponent<OuterSheet>();
    roll.sideSheet = part(Role::Side).object->GetComponent<SideSheet>();
    roll.fxDisappear = part(Role::FxDisappear).object->GetComponent<engine::ParticleSystem>();
    // A plain pointer into the tree, valid only as long as the returned root lives.
    rollOut = &roll;
    return root;
}

// Common path for text and file sources. The root, the roll pointer and the layer limit are handed
// over together, so a failed load leaves null, null and 0.
RollTemplateLoadResult Load(const engine::AssetSource& source) {
    RollTemplateLoadResult result;
    std::unique_ptr<engine::GameObject> root;
    ToiletRoll* roll = nullptr;
    int32_t maxLayers = 0;
    engine::LoadJsonAsset(source, result,
                          [&](AssetReader& r, const Json& doc) { root = Builder(r).Build(doc, roll, maxLayers); });
    // The error list is tested as well as the root, so an error recorded outside Build also
    // withholds the template.
    if (root && result.errors.empty()) {
        result.root = std::move(root);
        result.roll = roll;
        result.maxLayers = maxLayers;
    }
    return result;
}

}  // namespace

RollTemplateLoadResult LoadRollTemplateText(std::string_view text, const std::string& sourceName) {
    return Load(engine::AssetSource::Text(text, sourceName));
}

RollTemplateLoadResult LoadRollTemplateFile(const std::string& path) { return Load(engine::AssetSource::File(path)); }

}  // namespace Zorvo
