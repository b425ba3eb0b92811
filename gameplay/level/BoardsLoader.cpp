/*
 * Parses the boards file, checks each entry and turns the valid ones into board templates. Load
 * drives the run: ReadBoards reads the shared view and roll size, then ReadBoard checks one entry,
 * warns about its layout and has Build make the template. One reader carries the errors through
 * the whole run, so after the first error later entries are still checked and reported but no
 * longer built. The lookups at the end work on the finished list.
 */
#include "gameplay/level/BoardsLoader.h"

#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gameplay/level/Bracket.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/AssetReader.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Runtime.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::AssetReader;
using engine::Limits;
using engine::Vec3;

constexpr const char* MARKERS = "Markers";
// A roll position may leave out z: [x, y] lies on the board's plane.
constexpr size_t POSITION_MIN_COUNT = 2;

// The area a board should fit in, in world units around the board's root.
struct View {
    float width = 0;
    float height = 0;
};

// Stream formatting keeps a message short: 12.5 prints as 12.5, where std::to_string would print
// 12.500000.
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void ReadView(AssetReader& r, const Json& root, View& view) {
    // The view is optional. Without it both sizes stay 0, which turns off the cut-off check in
    // CheckLayout; when it is given, both width and height are required.
    const Json* v = r.Member(root, "", "view", false);
    if (!v || !r.ExpectObject(*v, "view")) return;
    r.ReadFloat(*v, "view", "width", view.width, true, Limits::Extent());
    r.ReadFloat(*v, "view", "height", view.height, true, Limits::Extent());
}

// Warnings a designer wants before seeing the board: rolls drawn over each other or cut off.
void CheckLayout(AssetReader& r, const std::string& at, const std::vector<Vec3>& rolls, Vec3 rollSize,
                 const View& view) {
    std::string list = AssetReader::Child(at, "rolls");
    for (size_t i = 0; i < rolls.size(); ++i) {
        // Each pair is compared once and the warning goes to the later roll. Rolls that only touch
        // are not reported: at width 1, centres at x 0 and 1 are exactly 1 apart, which is not
        // less than 1.
        for (size_t j = 0; j < i; ++j)
            if (std::fabs(rolls[i].x - rolls[j].x) < rollSize.x && std::fabs(rolls[i].y - rolls[j].y) < rollSize.y)
                r.Warning(AssetReader::Element(list, i), "overlaps roll " + std::to_string(j));
        if (view.width <= 0 || view.height <= 0) continue;
        // Half a roll is added because positions are centres. In a view 10 wide, a roll 2 wide
        // fits up to x = 4 (4 + 1 = 5) and is reported at 4.5.
        if (std::fabs(rolls[i].x) + rollSize.x / 2 > view.width / 2 ||
            std::fabs(rolls[i].y) + rollSize.y / 2 > view.height / 2)
            r.Warning(AssetReader::Element(list, i),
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
    // Both steps need the markers with their positions and sizes already set, so the markers may
    // go only afterwards. They are destroyed at once, not later, so that no copy of the template
    // can pick them up.
    bracket.CreateRolls();
    bracket.UpdateRolls();
    engine::Runtime::Current().DestroyImmediate(&markers);
    // Stored hidden: the generator hides every roll of a fresh copy anyway and shows those that get
    // layers, so a copy need not wake rolls only to hide them again.
    for (const auto& roll : bracket.listToiletRolls) roll->gameObject()->SetActive(false);
    // This pointer stays valid when the asset is moved into the result, since moving the
    // unique_ptr leaves the object itself where it is.
    asset.bracket = &bracket;
    return asset;
}

// One board: its roll positions in board order, each [x, y] or [x, y, z].
void ReadBoard(AssetReader& r, const Json& entry, size_t position, std::map<std::string, size_t>& names,
               const View& view, ToiletRoll& rollTemplate, Vec3 rollSize, std::vector<BoardAsset>& out) {
    std::string at = AssetReader::Element("boards", position);
    if (!r.ExpectObject(entry, at)) return;
    std::string name;
    if (r.ReadString(entry, at, "name", name)) {
        // A bad name is reported without returning, so the same run also shows problems in this
        // entry's rolls. If boards[0] and boards[3] share a name, the error stands at boards[3]
        // and points back to boards[0].
        if (name.empty())
            r.Error(AssetReader::Child(at, "name"), "must not be empty");
        else if (auto [it, fresh] = names.emplace(name, position); !fresh)
            r.Error(AssetReader::Child(at, "name"),
                    "\"" + name + "\" is already the name of boards[" + std::to_string(it->second) + "]");
        at += " (" + name + ")";
    }
    const Json* rolls = r.Member(entry, at, "rolls", true);
    std::string rollsAt = AssetReader::Child(at, "rolls");
    if (!rolls || !r.ExpectArray(*rolls, rollsAt)) return;
    if (rolls->empty()) {
        r.Error(rollsAt, "a board needs at least one roll");
        return;
    }
    if (rolls->size() > static_cast<size_t>(LevelData::MAX_ROLLS)) {
        r.Error(rollsAt, "holds " + std::to_string(rolls->size()) + " rolls, above the limit of " +
                             std::to_string(LevelData::MAX_ROLLS));
        return;
    }
    std::vector<Vec3> positions(rolls->size());
    bool ok = true;
    for (size_t k = 0; k < rolls->size(); ++k) {
        const std::string at = AssetReader::Element(rollsAt, k);
        // The read stands before "&& ok" so that it runs for every position; the other way round,
        // the first bad one would hide the errors of those after it.
        ok = r.ReadVec3((*rolls)[k], at, positions[k], Limits::Coordinate(), POSITION_MIN_COUNT) && ok;
    }
    // hasErrors also covers earlier entries and this entry's name. Such a file hands out nothing,
    // so building more templates would be wasted work.
    if (!ok || r.hasErrors()) return;
    CheckLayout(r, at, positions, rollSize, view);
    BoardAsset asset = Build(name, positions, rollSize, rollTemplate);
    // Resolver reports this list's size as the board's roll count, so it has to agree with the
    // positions in the file.
    if (asset.bracket->listToiletRolls.size() != positions.size()) {
        r.Error(rollsAt, "made " + std::to_string(asset.bracket->listToiletRolls.size()) + " rolls for " +
                             std::to_string(positions.size()) + " positions");
        return;
    }
    out.push_back(std::move(asset));
}

void ReadBoards(AssetReader& r, const Json& root, ToiletRoll& rollTemplate, std::vector<BoardAsset>& out) {
    if (!engine::Runtime::TryCurrent()) {
        r.Error("", "boards can only be built while the engine runs");
        r.Skip(root);
        return;
    }
    if (!r.ExpectObject(root, "")) return;
    View view;
    ReadView(r, root, view);

    Vec3 rollSize{1, 1, 1};
    // The roll template's own collider sets both the marker size and the overlap distance; without
    // one, the size stays 1 x 1 x 1.
    if (auto* box = rollTemplate.GetComponent<engine::BoxCollider>()) rollSize = box->size;

    const Json* list = r.Member(root, "", "boards", true);
    if (!list || !r.ExpectArray(*list, "boards")) return;
    if (list->empty()) r.Error("boards", "holds no board");
    std::map<std::string, size_t> names;
    for (size_t i = 0; i < list->size(); ++i) ReadBoard(r, (*list)[i], i, names, view, rollTemplate, rollSize, out);
}

BoardsLoadResult Load(const engine::AssetSource& source, ToiletRoll& rollTemplate) {
    BoardsLoadResult result;
    if (!engine::LoadJsonAsset(source, result, [&](AssetReader& r, const Json& root) {
            ReadBoards(r, root, rollTemplate, result.boards);
        }))
        result.boards.clear();
    return result;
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
    // The map moves into the returned function, which therefore does not refer to this result
    // object. An unknown name and a board whose root is gone both give nullopt.
    return [byName = std::move(byName)](const std::string& name) -> std::optional<BoardTemplate> {
        auto it = byName.find(name);
        if (it == byName.end() || !it->second.root) return std::nullopt;
        return it->second;
    };
}

BoardsLoadResult LoadBoardsText(std::string_view text, const std::string& sourceName, ToiletRoll& rollTemplate) {
    return Load(engine::AssetSource::Text(text, sourceName), rollTemplate);
}

BoardsLoadResult LoadBoardsFile(const std::string& path, ToiletRoll& rollTemplate) {
    return Load(engine::AssetSource::File(path), rollTemplate);
}

}  // namespace Zorvo
