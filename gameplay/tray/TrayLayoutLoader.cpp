/*
 * Reads the tray's JSON into a TrayLayout and builds a detached object tree from such a layout.
 * Text and file loads share Load, which hands the parsed document to ReadLayout and its helpers.
 * These report problems through the AssetReader, and trouble in one section does not keep the
 * others from being read, so one load can report several. BuildTrayTemplate does not check the
 * layout again, so it relies on being given one from a valid result.
 */
#include "gameplay/tray/TrayLayoutLoader.h"

#include <nlohmann/json.hpp>

#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "gameplay/tray/TrayWarning.h"
#include "platform/engine/AssetReader.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::AssetReader;
using engine::Limits;

// Three usable slots make a triple; the extra slot comes on top. The shipped tray has 7; each slot
// carries a clone of the roll template, so a runaway list is refused.
constexpr size_t MIN_SLOTS = Tray::TRIPLE + 1;
constexpr size_t MAX_SLOTS = 32;
// Pixels of the view the layout is made for; a phone screen is a few thousand at most.
constexpr int32_t MAX_VIEW_PIXELS = 16384;

void ReadView(AssetReader& r, const Json& doc, TrayLayout& out) {
    const Json* view = r.Member(doc, "", "view", true);
    if (!view || !r.ExpectObject(*view, "view")) return;
    r.ReadFloat(*view, "view", "orthographicSize", out.viewOrthographicSize, true, Limits::Extent());
    r.ReadInt(*view, "view", "width", out.viewWidth, true, Limits::Between(1, MAX_VIEW_PIXELS));
    r.ReadInt(*view, "view", "height", out.viewHeight, true, Limits::Between(1, MAX_VIEW_PIXELS));
}

// Shared by the slot background and both icons; `at` carries the nested path so that messages name
// the right sprite.
void ReadSprite(AssetReader& r, const Json& obj, std::string_view path, std::string_view key, TraySpriteLayout& out) {
    const Json* v = r.Member(obj, path, key, true);
    const std::string at = AssetReader::Child(path, key);
    if (!v || !r.ExpectObject(*v, at)) return;
    r.ReadString(*v, at, "sprite", out.sprite);
    r.ReadVec3(*v, at, "position", out.position, false);
    float size[2];
    // Read into a local array and copied only on success, so a failed read leaves the size as it
    // was, 1 by 1 by default.
    if (r.ReadNumbers(*v, at, "size", size, true, Limits::Extent())) out.size = {size[0], size[1]};
    r.ReadInt(*v, at, "sortingOrder", out.sortingOrder, false);
}

void ReadSlotLook(AssetReader& r, const Json& slot, const std::string& path, TrayLayout& out) {
    ReadSprite(r, slot, path, "background", out.background);
    r.ReadColor(slot, path, "color", out.color);
    r.ReadColor(slot, path, "colorDown", out.colorDown);

    const std::string colliderAt = AssetReader::Child(path, "collider");
    // A missing or malformed collider skips only this block; the roll and the icons below are
    // still read.
    if (const Json* c = r.Member(slot, path, "collider", true); c && r.ExpectObject(*c, colliderAt)) {
        r.ReadVec3(*c, colliderAt, "center", out.colliderCenter, false);
        r.ReadVec3(*c, colliderAt, "size", out.colliderSize, true, Limits::Extent());
    }
    const std::string rollAt = AssetReader::Child(path, "roll");
    if (const Json* roll = r.Member(slot, path, "roll", true); roll && r.ExpectObject(*roll, rollAt)) {
        r.ReadVec3(*roll, rollAt, "position", out.rollPosition, false);
        r.ReadVec3(*roll, rollAt, "scale", out.rollScale, true, Limits::Extent());
    }
    ReadSprite(r, slot, path, "iconAdd", out.iconAdd);
    ReadSprite(r, slot, path, "iconRA", out.iconRA);
}

void ReadSlots(AssetReader& r, const Json& doc, TrayLayout& out) {
    const Json* slots = r.Member(doc, "", "slots", true);
    if (!slots || !r.ExpectArray(*slots, "slots")) return;
    // With a triple of three, 4 to 32 entries pass. A list of 3 or 33 is refused before any
    // position is read, leaving out.slots empty.
    if (slots->size() < MIN_SLOTS || slots->size() > MAX_SLOTS) {
        r.Error("slots", "needs " + std::to_string(MIN_SLOTS) + " to " + std::to_string(MAX_SLOTS) + " slots (" +
                             std::to_string(Tray::TRIPLE) + " usable ones and the extra slot at least), got " +
                             std::to_string(slots->size()));
        return;
    }
    for (size_t i = 0; i < slots->size(); ++i) {
        engine::Vec3 p;
        // Only positions that were read are added, so out.slots can end up shorter than the JSON
        // array.
        if (r.ReadVec3((*slots)[i], AssetReader::Element("slots", i), p)) out.slots.push_back(p);
    }
    // Indexes run left to right; a slot out of order would make colours jump across the row.
    for (size_t i = 1; i < out.slots.size(); ++i)
        if (!(out.slots[i].x > out.slots[i - 1].x))
            r.Warning(AssetReader::Element("slots", i), "is not to the right of the slot before it");
}

void ReadLayout(AssetReader& r, const Json& doc, TrayLayout& out) {
    // The sections below are looked up as members by key, so nothing can be read unless the root
    // is an object.
    if (!r.ExpectObject(doc, "")) return;
    ReadView(r, doc, out);
    r.ReadString(doc, "", "name", out.name, false);
    r.ReadVec3(doc, "", "position", out.position, true);
    if (const Json* slot = r.Member(doc, "", "slot", true); slot && r.ExpectObject(*slot, "slot"))
        ReadSlotLook(r, *slot, "slot", out);
    ReadSlots(r, doc, out);
}

TrayLayoutLoadResult Load(const engine::AssetSource& source) {
    TrayLayoutLoadResult result;
    // `result` has two roles: as the AssetReport it is passed to the load, and its layout is
    // filled by the callback. The callback captures locals by reference, so it must not be kept
    // beyond this call.
    result.valid = engine::LoadJsonAsset(source, result,
                                         [&](AssetReader& r, const Json& doc) { ReadLayout(r, doc, result.layout); });
    return result;
}

// Leaves look.position to the caller. The background sits on the slot's own object, which is
// placed from layout.slots, while AddIcon applies the position to a child object.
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
    return Load(engine::AssetSource::Text(text, sourceName));
}

TrayLayoutLoadResult LoadTrayLayoutFile(const std::string& path) { return Load(engine::AssetSource::File(path)); }

TrayTemplate BuildTrayTemplate(const TrayLayout& layout, const engine::GameObject& rollTemplate) {
    TrayTemplate out;
    // out.root owns the whole tree and out.tray only points into it, so the pointer is good for as
    // long as the root lives.
    out.root = engine::GameObject::CreateDetached(layout.name);
    out.root->transform().SetLocalPosition(layout.position);
    Tray& tray = out.root->AddComponent<Tray>();
    out.root->AddComponent<TrayWarning>();
    out.tray = &tray;

    engine::Runtime& rt = engine::Runtime::Current();
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        engine::GameObject& go = out.root->AddChild("Slot" + std::to_string(i));
        go.transform().SetLocalPosition(layout.slots[i]);
        engine::SpriteRenderer& background = AddSprite(go, layout.background);
        auto& collider = go.AddComponent<engine::BoxCollider>();
        collider.center = layout.colliderCenter;
        collider.size = layout.colliderSize;

        // The clone is a child of the slot, so the rest position and scale set below are relative
        // to the slot and replace those it took from the template.
        engine::GameObject& rollObject = rt.Instantiate(rollTemplate, &go);
        rollObject.SetName("DisplayRoll");
        rollObject.transform().SetLocalPosition(layout.rollPosition);
        rollObject.transform().SetLocalScale(layout.rollScale);
        // A tap on a filled slot belongs to the slot, and display rolls ignore taps anyway.
        if (auto* rollCollider = rollObject.GetComponent<engine::BoxCollider>()) rollCollider->SetEnabled(false);

        engine::GameObject& iconAdd = AddIcon(go, "IconAdd", layout.iconAdd);
        engine::GameObject& iconRA = AddIcon(go, "IconRA", layout.iconRA);

        auto& slot = go.AddComponent<TraySlot>();
        slot.toiletRoll = rollObject.GetComponent<ToiletRoll>();
        // A slot without a display roll is still added, which keeps the indexes whole; Tray tests
        // toiletRoll for null before using it.
        if (!slot.toiletRoll)
            engine::Log::Error("Tray layout: the roll template has no ToiletRoll; slot " + std::to_string(i) +
                               " has no display roll");
        // Must equal the slot's place in listSlots, because Tray uses it to find the slot's entry
        // in m_SlidesOut.
        slot.index = static_cast<int32_t>(i);
        slot.SetLook(&background, layout.color, layout.colorDown, &iconAdd, &iconRA);
        // Appended in layout order, so the last position becomes the slot that Tray::Init may
        // lock.
        tray.listSlots.emplace_back(&slot);
    }
    return out;
}

}  // namespace Zorvo
