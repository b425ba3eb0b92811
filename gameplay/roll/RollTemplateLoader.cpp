#include "gameplay/roll/RollTemplateLoader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gameplay/config/ConfigJsonReader.h"
#include "gameplay/roll/ConnectorSheet.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "gameplay/roll/SideSheet.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::Vec3;

// The parts of a roll the template must provide, each exactly once.
enum class Role { ConnectorUp, ConnectorDown, Front, InnerCarton, OuterDown, Outer, Side, FxDisappear, Count };

struct RoleInfo {
    const char* key;
    int minBlendShapes;  // what the code drives
    bool hasWeightList;  // a thickness per remaining layer count
};

constexpr RoleInfo ROLES[] = {
    {"connectorUp", ConnectorSheet::SHAPE_THICKNESS + 1, true},
    {"connectorDown", ConnectorSheet::SHAPE_THICKNESS + 1, true},
    {"front", FrontSheet::SHAPE_THICKNESS + 1, true},
    {"innerCarton", 0, false},
    {"outerDown", 0, false},
    {"outer", OuterSheet::SHAPE_THICKNESS + 1, true},
    {"side", 1, false},
    {"fxDisappear", 0, false},
};
static_assert(std::size(ROLES) == static_cast<size_t>(Role::Count));

bool ParseRole(const std::string& key, Role& out) {
    for (size_t i = 0; i < std::size(ROLES); ++i)
        if (key == ROLES[i].key) {
            out = static_cast<Role>(i);
            return true;
        }
    return false;
}

std::string RoleList() {
    std::string s;
    for (const RoleInfo& r : ROLES) s += (s.empty() ? "" : ", ") + std::string(r.key);
    return s;
}

// What the checks after the children need to know about each part.
struct Part {
    bool present = false;
    std::string path;
    engine::GameObject* object = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::MeshPtr mesh;
    LayerSheet* layerSheet = nullptr;
    std::string weightsPath;
};

class Builder {
public:
    explicit Builder(ConfigJsonReader& r) : m_r(r) {}

    std::unique_ptr<engine::GameObject> Build(const Json& doc, ToiletRoll*& rollOut, int32_t& maxLayersOut);

private:
    bool ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out);
    bool ReadVec3(const Json& obj, std::string_view path, std::string_view key, Vec3& out, bool required,
                  bool positive = false);
    bool ReadMesh(const Json& obj, std::string_view path, engine::MeshPtr& out);
    bool ReadWeights(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                     bool required);
    void ReadLook(const Json& obj, std::string_view path, engine::Renderer& renderer);
    void ReadParticles(const Json& obj, std::string_view path, engine::ParticleSystem& ps);
    void ReadChild(const Json& child, const std::string& path, engine::GameObject& root);
    void CheckParts(int32_t& maxLayers);

    ConfigJsonReader& m_r;
    Part m_parts[static_cast<size_t>(Role::Count)];
};

bool Builder::ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out) {
    const Json* v = m_r.Member(obj, path, key, false);
    if (!v) return false;
    if (!v->is_boolean()) {
        m_r.Error(ConfigJsonReader::Child(path, key), std::string("expected true or false, got ") + v->type_name());
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool Builder::ReadVec3(const Json& obj, std::string_view path, std::string_view key, Vec3& out, bool required,
                       bool positive) {
    const Json* v = m_r.Member(obj, path, key, required);
    if (!v) return false;
    std::string at = ConfigJsonReader::Child(path, key);
    if (!v->is_array() || v->size() != 3) {
        m_r.Error(at, std::string("expected [x, y, z], got ") + v->type_name());
        return false;
    }
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        const Json& e = (*v)[i];
        if (!e.is_number() || !std::isfinite(e.get<double>())) {
            m_r.Error(ConfigJsonReader::Element(at, i), "expected a number");
            return false;
        }
        c[i] = static_cast<float>(e.get<double>());
        if (positive && !(c[i] > 0)) {
            m_r.Error(ConfigJsonReader::Element(at, i), "must be above 0");
            return false;
        }
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool Builder::ReadMesh(const Json& obj, std::string_view path, engine::MeshPtr& out) {
    const Json* v = m_r.Member(obj, path, "mesh", true);
    if (!v) return false;
    std::string at = ConfigJsonReader::Child(path, "mesh");
    if (!m_r.ExpectObject(*v, at)) return false;
    m_r.WarnUnknownMembers(*v, at, {"name", "kind", "size", "blendShapeCount", "innerRatio"});
    engine::Mesh mesh;
    bool ok = m_r.ReadString(*v, at, "name", mesh.name);
    std::string kind;
    if (m_r.ReadString(*v, at, "kind", kind)) {
        if (!engine::TryParseMeshKind(kind, mesh.kind)) {
            m_r.Error(ConfigJsonReader::Child(at, "kind"), "unknown mesh kind \"" + kind + "\"");
            ok = false;
        }
    } else {
        ok = false;
    }
    ok = ReadVec3(*v, at, "size", mesh.size, true) && ok;
    if (m_r.ReadInt(*v, at, "blendShapeCount", mesh.blendShapeCount, false) && mesh.blendShapeCount < 0) {
        m_r.Error(ConfigJsonReader::Child(at, "blendShapeCount"), "must not be negative");
        ok = false;
    }
    if (m_r.ReadFloat(*v, at, "innerRatio", mesh.innerRatio, false) &&
        !(mesh.innerRatio >= 0 && mesh.innerRatio < 1)) {
        m_r.Error(ConfigJsonReader::Child(at, "innerRatio"), "must be from 0 up to (not including) 1");
        ok = false;
    }
    if (!ok) return false;
    out = std::make_shared<const engine::Mesh>(std::move(mesh));
    return true;
}

bool Builder::ReadWeights(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                          bool required) {
    const Json* v = m_r.Member(obj, path, key, required);
    if (!v) return false;
    std::string at = ConfigJsonReader::Child(path, key);
    if (!m_r.ExpectArray(*v, at)) return false;
    std::vector<float> weights;
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        double d = e.is_number() ? e.get<double>() : -1;
        if (!(d >= 0 && d <= engine::SkinnedMeshRenderer::MAX_BLEND_SHAPE_WEIGHT)) {
            m_r.Error(ConfigJsonReader::Element(at, i), "expected a weight from 0 to 100");
            return false;
        }
        weights.push_back(static_cast<float>(d));
    }
    out = std::move(weights);
    return true;
}

void Builder::ReadLook(const Json& obj, std::string_view path, engine::Renderer& renderer) {
    const Json* m = m_r.Member(obj, path, "material", true);
    engine::MaterialPtr material;
    if (m) m_r.ReadMaterial(*m, ConfigJsonReader::Child(path, "material"), material);
    int32_t slots = 1;
    if (m_r.ReadInt(obj, path, "materialSlots", slots, false) && slots < 1) {
        m_r.Error(ConfigJsonReader::Child(path, "materialSlots"), "must be at least 1");
        slots = 1;
    }
    renderer.SetSharedMaterials(std::vector<engine::MaterialPtr>(static_cast<size_t>(slots), material));
    m_r.ReadInt(obj, path, "sortingOrder", renderer.sortingOrder, false);
}

void Builder::ReadParticles(const Json& obj, std::string_view path, engine::ParticleSystem& ps) {
    const Json* v = m_r.Member(obj, path, "particles", true);
    if (!v) return;
    std::string at = ConfigJsonReader::Child(path, "particles");
    if (!m_r.ExpectObject(*v, at)) return;
    m_r.WarnUnknownMembers(*v, at,
                           {"duration", "loop", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                            "startColor", "gravityModifier", "simulationSpace", "rateOverTime", "burstCount",
                            "shape", "shapeRadius", "maxParticles", "useUnscaledTime"});
    // It plays when a tray roll clears, not when the roll appears.
    ps.playOnAwake = false;
    if (m_r.ReadFloat(*v, at, "duration", ps.duration, false) && ps.duration < engine::ParticleSystem::MIN_DURATION)
        m_r.Error(ConfigJsonReader::Child(at, "duration"),
                  "must be at least " + std::to_string(engine::ParticleSystem::MIN_DURATION));
    ReadBool(*v, at, "loop", ps.loop);
    ReadBool(*v, at, "playOnAwake", ps.playOnAwake);
    ReadBool(*v, at, "useUnscaledTime", ps.useUnscaledTime);
    struct NonNegative {
        const char* key;
        float* value;
    };
    for (NonNegative f : {NonNegative{"startLifetime", &ps.startLifetime}, NonNegative{"startSpeed", &ps.startSpeed},
                          NonNegative{"startSize", &ps.startSize}, NonNegative{"rateOverTime", &ps.rateOverTime},
                          NonNegative{"shapeRadius", &ps.shapeRadius}})
        if (m_r.ReadFloat(*v, at, f.key, *f.value, false) && *f.value < 0)
            m_r.Error(ConfigJsonReader::Child(at, f.key), "must not be negative");
    m_r.ReadFloat(*v, at, "gravityModifier", ps.gravityModifier, false);
    m_r.ReadColor(*v, at, "startColor", ps.startColor, false);
    if (m_r.ReadInt(*v, at, "burstCount", ps.burstCount, false) && ps.burstCount < 0)
        m_r.Error(ConfigJsonReader::Child(at, "burstCount"), "must not be negative");
    if (m_r.ReadInt(*v, at, "maxParticles", ps.maxParticles, false) &&
        (ps.maxParticles < 1 || ps.maxParticles > engine::ParticleSystem::MAX_CAPACITY))
        m_r.Error(ConfigJsonReader::Child(at, "maxParticles"),
                  "must be from 1 to " + std::to_string(engine::ParticleSystem::MAX_CAPACITY));
    std::string text;
    if (m_r.ReadString(*v, at, "simulationSpace", text, false)) {
        if (text == "Local")
            ps.simulationSpace = engine::ParticleSimulationSpace::Local;
        else if (text == "World")
            ps.simulationSpace = engine::ParticleSimulationSpace::World;
        else
            m_r.Error(ConfigJsonReader::Child(at, "simulationSpace"), "expected \"Local\" or \"World\", got \"" + text + "\"");
    }
    if (m_r.ReadString(*v, at, "shape", text, false)) {
        if (text == "Point")
            ps.shape = engine::ParticleShape::Point;
        else if (text == "Sphere")
            ps.shape = engine::ParticleShape::Sphere;
        else if (text == "Circle")
            ps.shape = engine::ParticleShape::Circle;
        else
            m_r.Error(ConfigJsonReader::Child(at, "shape"), "expected \"Point\", \"Sphere\" or \"Circle\", got \"" + text + "\"");
    }
}

void Builder::ReadChild(const Json& child, const std::string& path, engine::GameObject& root) {
    if (!m_r.ExpectObject(child, path)) return;
    m_r.WarnUnknownMembers(child, path,
                           {"name", "role", "position", "rotation", "scale", "active", "mesh", "material",
                            "materialSlots", "sortingOrder", "blendShapeWeights", "listBlendShapeWeights",
                            "particles"});
    std::string name, roleKey;
    m_r.ReadString(child, path, "name", name);
    if (!m_r.ReadString(child, path, "role", roleKey)) return;
    Role role{};
    if (!ParseRole(roleKey, role)) {
        m_r.Error(ConfigJsonReader::Child(path, "role"), "unknown role \"" + roleKey + "\"; expected one of " + RoleList());
        return;
    }
    Part& part = m_parts[static_cast<size_t>(role)];
    if (part.present) {
        m_r.Error(ConfigJsonReader::Child(path, "role"), "\"" + roleKey + "\" is already given by " + part.path);
        return;
    }
    part.present = true;
    part.path = path;

    engine::GameObject& go = root.AddChild(name.empty() ? roleKey : name);
    part.object = &go;
    Vec3 v;
    if (ReadVec3(child, path, "position", v, false)) go.transform().SetLocalPosition(v);
    if (ReadVec3(child, path, "rotation", v, false)) go.transform().SetLocalEulerAngles(v);
    if (ReadVec3(child, path, "scale", v, false)) go.transform().SetLocalScale(v);
    bool active = true;
    if (ReadBool(child, path, "active", active)) go.SetActive(active);

    if (role == Role::FxDisappear) {
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        part.renderer = &ps;
        ReadLook(child, path, ps);
        ReadParticles(child, path, ps);
        return;
    }
    engine::MeshPtr mesh;
    ReadMesh(child, path, mesh);
    part.mesh = mesh;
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
        if (static_cast<int>(start.size()) > smr.blendShapeCount())
            m_r.Error(ConfigJsonReader::Child(path, "blendShapeWeights"),
                      std::to_string(start.size()) + " weights for a mesh with " +
                          std::to_string(smr.blendShapeCount()) + " blend shapes");
        else
            for (size_t i = 0; i < start.size(); ++i) smr.SetBlendShapeWeight(static_cast<int>(i), start[i]);
    }

    Sheet* sheet = nullptr;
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
        sheet->render = &smr;
        sheet->mesh = mesh;
    }
    if (part.layerSheet) {
        part.weightsPath = ConfigJsonReader::Child(path, "listBlendShapeWeights");
        ReadWeights(child, path, "listBlendShapeWeights", part.layerSheet->listBlendShapeWeights, true);
    }
}

void Builder::CheckParts(int32_t& maxLayers) {
    for (size_t i = 0; i < std::size(ROLES); ++i)
        if (!m_parts[i].present)
            m_r.Error("children", std::string("no child has the role \"") + ROLES[i].key + "\"");
    for (size_t i = 0; i < std::size(ROLES); ++i) {
        const Part& p = m_parts[i];
        if (!p.present || !p.mesh) continue;
        if (p.mesh->blendShapeCount < ROLES[i].minBlendShapes)
            m_r.Error(ConfigJsonReader::Child(p.path, "mesh.blendShapeCount"),
                      "the " + std::string(ROLES[i].key) + " sheet needs at least " +
                          std::to_string(ROLES[i].minBlendShapes) + " blend shapes");
    }
    const Part& side = m_parts[static_cast<size_t>(Role::Side)];
    if (!side.present || !side.mesh || !side.renderer) return;
    maxLayers = side.mesh->blendShapeCount;
    // Slot 0 shows the base material, slot k + 1 layer k.
    if (static_cast<int>(side.renderer->materialCount()) <= maxLayers)
        m_r.Error(ConfigJsonReader::Child(side.path, "materialSlots"),
                  "needs more slots than the side mesh's " + std::to_string(maxLayers) + " blend shapes (slot 0 is the base)");
    for (size_t i = 0; i < std::size(ROLES); ++i) {
        const Part& p = m_parts[i];
        if (!p.layerSheet) continue;
        size_t have = p.layerSheet->listBlendShapeWeights.size();
        if (have < static_cast<size_t>(maxLayers) + 1)
            m_r.Error(p.weightsPath, "has " + std::to_string(have) + " entries; a roll can hold up to " +
                                         std::to_string(maxLayers) + " layers, so it needs one for each count from 0 to " +
                                         std::to_string(maxLayers));
    }
}

std::unique_ptr<engine::GameObject> Builder::Build(const Json& doc, ToiletRoll*& rollOut, int32_t& maxLayersOut) {
    if (!m_r.ExpectObject(doc, "")) return nullptr;
    m_r.WarnUnknownMembers(doc, "", {"name", "collider", "children"});
    std::string name = "ToiletRoll";
    m_r.ReadString(doc, "", "name", name, false);
    auto root = engine::GameObject::CreateDetached(name);
    auto& roll = root->AddComponent<ToiletRoll>();

    if (const Json* c = m_r.Member(doc, "", "collider", true); c && m_r.ExpectObject(*c, "collider")) {
        m_r.WarnUnknownMembers(*c, "collider", {"center", "size"});
        auto& box = root->AddComponent<engine::BoxCollider>();
        ReadVec3(*c, "collider", "center", box.center, false);
        ReadVec3(*c, "collider", "size", box.size, true, true);
    }
    if (const Json* list = m_r.Member(doc, "", "children", true); list && m_r.ExpectArray(*list, "children"))
        for (size_t i = 0; i < list->size(); ++i)
            ReadChild((*list)[i], ConfigJsonReader::Element("children", i), *root);
    CheckParts(maxLayersOut);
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
    rollOut = &roll;
    return root;
}

RollTemplateLoadResult Finish(ConfigJsonReader& r, std::unique_ptr<engine::GameObject> root, ToiletRoll* roll,
                              int32_t maxLayers) {
    RollTemplateLoadResult result;
    result.errors = r.errors();
    result.warnings = r.warnings();
    if (root && !r.hasErrors()) {
        result.root = std::move(root);
        result.roll = roll;
        result.maxLayers = maxLayers;
    }
    return result;
}

}  // namespace

RollTemplateLoadResult LoadRollTemplateText(std::string_view text, const std::string& sourceName) {
    ConfigJsonReader r(sourceName);
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.Error("", "not valid JSON");
        return Finish(r, nullptr, nullptr, 0);
    }
    ToiletRoll* roll = nullptr;
    int32_t maxLayers = 0;
    Builder builder(r);
    auto root = builder.Build(doc, roll, maxLayers);
    return Finish(r, std::move(root), roll, maxLayers);
}

RollTemplateLoadResult LoadRollTemplateFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ConfigJsonReader r(path);
        r.Error("", "cannot open the file");
        return Finish(r, nullptr, nullptr, 0);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadRollTemplateText(text.str(), path);
}

}  // namespace Zorvo
