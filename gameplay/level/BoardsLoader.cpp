#include "gameplay/level/BoardsLoader.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gameplay/config/ConfigJsonReader.h"
#include "gameplay/level/Bracket.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Runtime.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::Vec3;

constexpr const char* MARKERS = "Markers";

// The area a board should fit in, in world units around the board's root.
struct View {
    float width = 0;
    float height = 0;
};

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool ReadPosition(ConfigJsonReader& r, const Json& value, const std::string& at, Vec3& out) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        r.Error(at, std::string("expected [x, y] or [x, y, z], got ") + value.type_name());
        return false;
    }
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& e = value[i];
        double d = e.is_number() ? e.get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > 1e6) {
            r.Error(ConfigJsonReader::Element(at, i), "expected a number");
            return false;
        }
        c[i] = static_cast<float>(d);
    }
    out = {c[0], c[1], c[2]};
    return true;
}

void ReadView(ConfigJsonReader& r, const Json& root, View& view) {
    const Json* v = r.Member(root, "", "view", false);
    if (!v || !r.ExpectObject(*v, "view")) return;
    r.WarnUnknownMembers(*v, "view", {"width", "height"});
    for (auto [key, out] : {std::pair{"width", &view.width}, std::pair{"height", &view.height}}) {
        float f = 0;
        if (!r.ReadFloat(*v, "view", key, f)) continue;
        if (f <= 0)
            r.Error(ConfigJsonReader::Child("view", key), "must be above 0");
        else
            *out = f;
    }
}

// Warnings a designer wants before seeing the board: rolls drawn over each other or cut off.
void CheckLayout(ConfigJsonReader& r, const std::string& at, const std::vector<Vec3>& rolls, Vec3 rollSize,
                 const View& view) {
    std::string list = ConfigJsonReader::Child(at, "rolls");
    for (size_t i = 0; i < rolls.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            if (std::fabs(rolls[i].x - rolls[j].x) < rollSize.x && std::fabs(rolls[i].y - rolls[j].y) < rollSize.y)
                r.Warning(ConfigJsonReader::Element(list, i), "overlaps roll " + std::to_string(j));
        if (view.width <= 0 || view.height <= 0) continue;
        if (std::fabs(rolls[i].x) + rollSize.x / 2 > view.width / 2 ||
            std::fabs(rolls[i].y) + rollSize.y / 2 > view.height / 2)
            r.Warning(ConfigJsonReader::Element(list, i),
                      "reaches outside the " + Number(view.width) + " x " + Number(view.height) + " view");
    }
}

BoardAsset Build(const std::string& name, const std::vector<Vec3>& rolls, Vec3 markerSize, ToiletRoll& rollTemplate) {
    BoardAsset asset;
    asset.name = name;
    asset.root = engine::GameObject::CreateDetached(name);
    Bracket& bracket = asset.root->AddComponent<Bracket>();
    bracket.templateToiletRoll = &rollTemplate;
    engine::GameObject& markers = asset.root->AddChild(MARKERS);
    for (size_t i = 0; i < rolls.size(); ++i) {
        engine::GameObject& marker = markers.AddChild("Marker_" + std::to_string(i));
        marker.transform().SetLocalPosition(rolls[i]);
        marker.AddComponent<engine::BoxCollider>().size = markerSize;
    }
    bracket.CreateRolls();
    bracket.UpdateRolls();
    engine::Runtime::Current().DestroyImmediate(&markers);
    // Stored hidden: the generator hides every roll of a fresh copy anyway and shows those that get
    // layers, so a copy need not wake rolls only to hide them again.
    for (const auto& roll : bracket.listToiletRolls) roll->gameObject()->SetActive(false);
    asset.bracket = &bracket;
    return asset;
}

}  // namespace

const BoardAsset* BoardsLoadResult::Find(std::string_view name) const {
    for (const BoardAsset& b : boards)
        if (b.name == name) return &b;
    return nullptr;
}

BoardResolver BoardsLoadResult::Resolver() const {
    std::map<std::string, BoardTemplate, std::less<>> byName;
    for (const BoardAsset& b : boards)
        byName[b.name] = BoardTemplate{b.root.get(), static_cast<int32_t>(b.bracket->listToiletRolls.size())};
    return [byName = std::move(byName)](const std::string& name) -> std::optional<BoardTemplate> {
        auto it = byName.find(name);
        if (it == byName.end() || !it->second.root) return std::nullopt;
        return it->second;
    };
}

BoardsLoadResult LoadBoardsText(std::string_view text, const std::string& sourceName, ToiletRoll& rollTemplate) {
    ConfigJsonReader r(sourceName);
    BoardsLoadResult result;
    auto finish = [&]() -> BoardsLoadResult {
        result.errors = r.errors();
        result.warnings = r.warnings();
        if (r.hasErrors()) result.boards.clear();
        return std::move(result);
    };
    if (!engine::Runtime::TryCurrent()) {
        r.Error("", "boards can only be built while the engine runs");
        return finish();
    }
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        r.Error("", "not valid JSON");
        return finish();
    }
    if (!r.ExpectObject(root, "")) return finish();
    r.WarnUnknownMembers(root, "", {"view", "boards"});
    View view;
    ReadView(r, root, view);

    Vec3 rollSize{1, 1, 1};
    if (auto* box = rollTemplate.GetComponent<engine::BoxCollider>()) rollSize = box->size;

    const Json* list = r.Member(root, "", "boards", true);
    if (!list || !r.ExpectArray(*list, "boards")) return finish();
    if (list->empty()) r.Error("boards", "holds no board");
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        std::string at = ConfigJsonReader::Element("boards", i);
        if (!r.ExpectObject(entry, at)) continue;
        r.WarnUnknownMembers(entry, at, {"name", "rolls"});
        std::string name;
        if (r.ReadString(entry, at, "name", name)) {
            if (name.empty())
                r.Error(ConfigJsonReader::Child(at, "name"), "must not be empty");
            else if (auto [it, fresh] = seen.emplace(name, i); !fresh)
                r.Error(ConfigJsonReader::Child(at, "name"),
                        "\"" + name + "\" is already the name of boards[" + std::to_string(it->second) + "]");
            at += " (" + name + ")";
        }
        const Json* rolls = r.Member(entry, at, "rolls", true);
        std::string rollsAt = ConfigJsonReader::Child(at, "rolls");
        if (!rolls || !r.ExpectArray(*rolls, rollsAt)) continue;
        if (rolls->empty()) {
            r.Error(rollsAt, "a board needs at least one roll");
            continue;
        }
        std::vector<Vec3> positions;
        bool ok = true;
        for (size_t k = 0; k < rolls->size(); ++k) {
            Vec3 p;
            ok = ReadPosition(r, (*rolls)[k], ConfigJsonReader::Element(rollsAt, k), p) && ok;
            positions.push_back(p);
        }
        if (!ok || r.hasErrors()) continue;
        CheckLayout(r, at, positions, rollSize, view);
        BoardAsset asset = Build(name, positions, rollSize, rollTemplate);
        if (asset.bracket->listToiletRolls.size() != positions.size()) {
            r.Error(rollsAt, "made " + std::to_string(asset.bracket->listToiletRolls.size()) + " rolls for " +
                                 std::to_string(positions.size()) + " positions");
            continue;
        }
        result.boards.push_back(std::move(asset));
    }
    return finish();
}

BoardsLoadResult LoadBoardsFile(const std::string& path, ToiletRoll& rollTemplate) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        BoardsLoadResult result;
        ConfigJsonReader r(path);
        r.Error("", "cannot open the file");
        result.errors = r.errors();
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadBoardsText(text.str(), path, rollTemplate);
}

}  // namespace Zorvo
