#include "gameplay/tray/TrayLayoutLoader.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "gameplay/config/ConfigJsonReader.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;

// Three usable slots make a triple; the extra slot comes on top.
constexpr size_t MIN_SLOTS = Tray::TRIPLE + 1;

class LayoutReader {
public:
    explicit LayoutReader(ConfigJsonReader& r) : m_r(r) {}

    void Read(const Json& doc, TrayLayout& out);

private:
    // A list of `n` finite numbers; `positive` requires each above 0.
    bool ReadNumbers(const Json& value, const std::string& at, float* out, size_t n, bool positive);
    bool ReadNumbers(const Json& obj, std::string_view path, std::string_view key, float* out, size_t n,
                     bool required, bool positive = false);
    bool ReadVec3(const Json& obj, std::string_view path, std::string_view key, engine::Vec3& out,
                  bool required, bool positive = false);
    void ReadView(const Json& doc, TrayLayout& out);
    void ReadSlotLook(const Json& slot, const std::string& path, TrayLayout& out);
    void ReadSprite(const Json& obj, std::string_view path, std::string_view key, TraySpriteLayout& out);
    void ReadSlots(const Json& doc, TrayLayout& out);

    ConfigJsonReader& m_r;
};

bool LayoutReader::ReadNumbers(const Json& value, const std::string& at, float* out, size_t n,
                               bool positive) {
    if (!value.is_array() || value.size() != n) {
        m_r.Error(at, "expected a list of " + std::to_string(n) + " numbers, got " + value.type_name());
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        const Json& e = value[i];
        if (!e.is_number() || !std::isfinite(static_cast<float>(e.get<double>()))) {
            m_r.Error(ConfigJsonReader::Element(at, i), "expected a number");
            return false;
        }
        out[i] = static_cast<float>(e.get<double>());
        if (positive && !(out[i] > 0)) {
            m_r.Error(ConfigJsonReader::Element(at, i), "must be above 0");
            return false;
        }
    }
    return true;
}

bool LayoutReader::ReadNumbers(const Json& obj, std::string_view path, std::string_view key, float* out,
                               size_t n, bool required, bool positive) {
    const Json* v = m_r.Member(obj, path, key, required);
    return v && ReadNumbers(*v, ConfigJsonReader::Child(path, key), out, n, positive);
}

bool LayoutReader::ReadVec3(const Json& obj, std::string_view path, std::string_view key, engine::Vec3& out,
                            bool required, bool positive) {
    float c[3];
    if (!ReadNumbers(obj, path, key, c, 3, required, positive)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

void LayoutReader::ReadView(const Json& doc, TrayLayout& out) {
    const Json* view = m_r.Member(doc, "", "view", true);
    if (!view || !m_r.ExpectObject(*view, "view")) return;
    m_r.WarnUnknownMembers(*view, "view", {"orthographicSize", "width", "height"});
    if (m_r.ReadFloat(*view, "view", "orthographicSize", out.viewOrthographicSize) &&
        !(out.viewOrthographicSize > 0))
        m_r.Error("view.orthographicSize", "must be above 0");
    if (m_r.ReadInt(*view, "view", "width", out.viewWidth) && out.viewWidth <= 0)
        m_r.Error("view.width", "must be above 0");
    if (m_r.ReadInt(*view, "view", "height", out.viewHeight) && out.viewHeight <= 0)
        m_r.Error("view.height", "must be above 0");
}

void LayoutReader::ReadSprite(const Json& obj, std::string_view path, std::string_view key,
                              TraySpriteLayout& out) {
    const Json* v = m_r.Member(obj, path, key, true);
    const std::string at = ConfigJsonReader::Child(path, key);
    if (!v || !m_r.ExpectObject(*v, at)) return;
    m_r.WarnUnknownMembers(*v, at, {"sprite", "position", "size", "sortingOrder"});
    m_r.ReadString(*v, at, "sprite", out.sprite);
    ReadVec3(*v, at, "position", out.position, false);
    float size[2];
    if (ReadNumbers(*v, at, "size", size, 2, true, true)) out.size = {size[0], size[1]};
    m_r.ReadInt(*v, at, "sortingOrder", out.sortingOrder, false);
}

void LayoutReader::ReadSlotLook(const Json& slot, const std::string& path, TrayLayout& out) {
    m_r.WarnUnknownMembers(slot, path,
                           {"background", "color", "colorDown", "collider", "roll", "iconAdd", "iconRA"});
    ReadSprite(slot, path, "background", out.background);
    m_r.ReadColor(slot, path, "color", out.color);
    m_r.ReadColor(slot, path, "colorDown", out.colorDown);

    const std::string colliderAt = ConfigJsonReader::Child(path, "collider");
    if (const Json* c = m_r.Member(slot, path, "collider", true); c && m_r.ExpectObject(*c, colliderAt)) {
        m_r.WarnUnknownMembers(*c, colliderAt, {"center", "size"});
        ReadVec3(*c, colliderAt, "center", out.colliderCenter, false);
        ReadVec3(*c, colliderAt, "size", out.colliderSize, true, true);
    }
    const std::string rollAt = ConfigJsonReader::Child(path, "roll");
    if (const Json* r = m_r.Member(slot, path, "roll", true); r && m_r.ExpectObject(*r, rollAt)) {
        m_r.WarnUnknownMembers(*r, rollAt, {"position", "scale"});
        ReadVec3(*r, rollAt, "position", out.rollPosition, false);
        ReadVec3(*r, rollAt, "scale", out.rollScale, true, true);
    }
    ReadSprite(slot, path, "iconAdd", out.iconAdd);
    ReadSprite(slot, path, "iconRA", out.iconRA);
}

void LayoutReader::ReadSlots(const Json& doc, TrayLayout& out) {
    const Json* slots = m_r.Member(doc, "", "slots", true);
    if (!slots || !m_r.ExpectArray(*slots, "slots")) return;
    if (slots->size() < MIN_SLOTS) {
        m_r.Error("slots", "needs at least " + std::to_string(MIN_SLOTS) + " slots (" +
                               std::to_string(Tray::TRIPLE) + " usable ones and the extra slot), got " +
                               std::to_string(slots->size()));
        return;
    }
    for (size_t i = 0; i < slots->size(); ++i) {
        float p[3];
        if (!ReadNumbers((*slots)[i], ConfigJsonReader::Element("slots", i), p, 3, false)) continue;
        out.slots.push_back({p[0], p[1], p[2]});
    }
    // Indexes run left to right; a slot out of order would make colours jump across the row.
    for (size_t i = 1; i < out.slots.size(); ++i)
        if (!(out.slots[i].x > out.slots[i - 1].x))
            m_r.Warning(ConfigJsonReader::Element("slots", i), "is not to the right of the slot before it");
}

void LayoutReader::Read(const Json& doc, TrayLayout& out) {
    if (!m_r.ExpectObject(doc, "")) return;
    m_r.WarnUnknownMembers(doc, "", {"view", "name", "position", "slot", "slots"});
    ReadView(doc, out);
    m_r.ReadString(doc, "", "name", out.name, false);
    ReadVec3(doc, "", "position", out.position, true);
    if (const Json* slot = m_r.Member(doc, "", "slot", true); slot && m_r.ExpectObject(*slot, "slot"))
        ReadSlotLook(*slot, "slot", out);
    ReadSlots(doc, out);
}

TrayLayoutLoadResult Finish(const ConfigJsonReader& r, TrayLayout layout) {
    TrayLayoutLoadResult result;
    result.valid = !r.hasErrors();
    result.layout = std::move(layout);
    result.errors = r.errors();
    result.warnings = r.warnings();
    if (!result.valid)
        engine::Log::Error(r.file() + ": tray layout refused (" + std::to_string(result.errors.size()) +
                           " errors)");
    return result;
}

engine::SpriteRenderer& AddSprite(engine::GameObject& go, const TraySpriteLayout& look) {
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = look.sprite;
    sr.size = look.size;
    sr.sortingOrder = look.sortingOrder;
    return sr;
}

engine::GameObject& AddIcon(engine::GameObject& slot, const char* name, const TraySpriteLayout& look) {
    engine::GameObject& icon = slot.AddChild(name);
    icon.transform().SetLocalPosition(look.position);
    AddSprite(icon, look);
    return icon;
}

}  // namespace

TrayLayoutLoadResult LoadTrayLayoutText(std::string_view text, const std::string& sourceName) {
    ConfigJsonReader r(sourceName);
    TrayLayout layout;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
        r.Error("", "not valid JSON");
    else
        LayoutReader(r).Read(doc, layout);
    return Finish(r, std::move(layout));
}

TrayLayoutLoadResult LoadTrayLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ConfigJsonReader r(path);
        r.Error("", "cannot open the file");
        return Finish(r, {});
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadTrayLayoutText(text.str(), path);
}

TrayTemplate BuildTrayTemplate(const TrayLayout& layout, const engine::GameObject& rollTemplate) {
    TrayTemplate out;
    out.root = engine::GameObject::CreateDetached(layout.name);
    out.root->transform().SetLocalPosition(layout.position);
    Tray& tray = out.root->AddComponent<Tray>();
    out.tray = &tray;

    engine::Runtime& rt = engine::Runtime::Current();
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        engine::GameObject& go = out.root->AddChild("Slot" + std::to_string(i));
        go.transform().SetLocalPosition(layout.slots[i]);
        engine::SpriteRenderer& background = AddSprite(go, layout.background);
        auto& collider = go.AddComponent<engine::BoxCollider>();
        collider.center = layout.colliderCenter;
        collider.size = layout.colliderSize;

        engine::GameObject& rollObject = rt.Instantiate(rollTemplate, &go);
        rollObject.SetName("DisplayRoll");
        rollObject.transform().SetLocalPosition(layout.rollPosition);
        rollObject.transform().SetLocalScale(layout.rollScale);
        // A tap on a filled slot belongs to the slot, and display rolls ignore taps anyway.
        if (auto* rollCollider = rollObject.GetComponent<engine::BoxCollider>())
            rollCollider->SetEnabled(false);

        engine::GameObject& iconAdd = AddIcon(go, "IconAdd", layout.iconAdd);
        engine::GameObject& iconRA = AddIcon(go, "IconRA", layout.iconRA);

        auto& slot = go.AddComponent<TraySlot>();
        slot.toiletRoll = rollObject.GetComponent<ToiletRoll>();
        if (!slot.toiletRoll)
            engine::Log::Error("Tray layout: the roll template has no ToiletRoll; slot " + std::to_string(i) +
                               " has no display roll");
        slot.index = static_cast<int32_t>(i);
        slot.SetLook(&background, layout.color, layout.colorDown, &iconAdd, &iconRA);
        tray.listSlots.emplace_back(&slot);
    }
    return out;
}

}  // namespace Zorvo
