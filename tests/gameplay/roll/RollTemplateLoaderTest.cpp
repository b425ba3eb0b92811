/*
 * The roll template loader is run on the shipped template, on damaged copies of it and on input
 * that cannot be read. The shipped file must load without errors or warnings and give a fully
 * wired roll. The damaged copies start from that same file: it is parsed to JSON, changed in one
 * place, dumped back to text and loaded under a fixed file name, so a result can be blamed on that
 * one change. Refused input must name the file and field, while unknown fields only produce
 * warnings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gameplay/roll/ConnectorSheet.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "gameplay/roll/RollTemplateLoader.h"
#include "gameplay/roll/SideSheet.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"

namespace Zorvo {
namespace {

using nlohmann::json;

const std::string SHIPPED = std::string(UNWIND_ASSETS_DIR) + "/" + ROLL_TEMPLATE_FILE;

// Parses the file anew on each call, so an edit made for one case never reaches the next. If the
// file cannot be read the text is empty and the parse throws, which fails the test.
json Shipped() {
    std::ifstream in(SHIPPED);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// Returns a reference into the document, so writing through it changes the text that is loaded
// later. A role that is not found throws; otherwise a case could go on with an unedited template.
json& ChildWithRole(json& doc, const std::string& role) {
    for (json& c : doc["children"])
        if (c["role"] == role) return c;
    throw std::runtime_error("no role " + role);
}

TEST(RollTemplateLoader, ShippedTemplateBuildsEveryPartAndCoversAtLeastTwelveLayers) {
    RollTemplateLoadResult r = LoadRollTemplateFile(SHIPPED);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.warnings.empty());
    ToiletRoll& roll = *r.roll;
    EXPECT_EQ(roll.gameObject(), r.root.get());
    EXPECT_NE(r.root->GetComponent<engine::BoxCollider>(), nullptr);
    // Asserted rather than expected, because the lines below dereference these parts.
    ASSERT_TRUE(roll.connectorUpSheet && roll.connectorDownSheet && roll.frontSheet && roll.innerCarton &&
                roll.outerDown && roll.outerSheet && roll.sideSheet && roll.fxDisappear);
    EXPECT_EQ(roll.connectorUpSheet->type, ConnectorSheetTypes::Up);
    EXPECT_EQ(roll.connectorDownSheet->type, ConnectorSheetTypes::Down);
    EXPECT_FALSE(roll.fxDisappear->playOnAwake);
    EXPECT_GE(r.maxLayers, 12);
    // The side mesh has exactly one blend shape per layer, and its renderer needs at least one
    // material slot more than that: 12 layers would take 12 shapes and 13 or more slots.
    EXPECT_EQ(roll.sideSheet->mesh->blendShapeCount, r.maxLayers);
    EXPECT_GT(static_cast<int>(roll.sideSheet->render->materialCount()), r.maxLayers);
    // The casts give the three sheet types one common base, which the braced list needs to be
    // iterable. Each weight list must hold at least one entry more than the layer count, so 13 for
    // 12 layers.
    for (const LayerSheet* s :
         {static_cast<const LayerSheet*>(roll.frontSheet.get()), static_cast<const LayerSheet*>(roll.outerSheet.get()),
          static_cast<const LayerSheet*>(roll.connectorUpSheet.get())}) {
        EXPECT_GE(s->listBlendShapeWeights.size(), static_cast<size_t>(r.maxLayers) + 1);
        EXPECT_EQ(s->render.get(), s->GetComponent<engine::SkinnedMeshRenderer>());
    }
}

TEST(RollTemplateLoader, BadInputIsRefusedWithTheFileAndFieldNamed) {
    struct Case {
        const char* name;
        void (*edit)(json&);
        const char* field;  // expected in the error line
    };
    // Positions in the expected fields follow the order of the shipped children: front is at 6 and
    // fxDisappear is last at 7, so erasing the last child removes that role, and an appended
    // second outer lands at 8. Reordering the shipped file means updating these numbers.
    const Case cases[] = {
        {"missing role", [](json& d) { d["children"].erase(d["children"].size() - 1); }, "fxDisappear"},
        {"unknown role", [](json& d) { ChildWithRole(d, "front")["role"] = "back"; }, "children[6].role"},
        {"duplicate role", [](json& d) { d["children"].push_back(ChildWithRole(d, "outer")); }, "children[8].role"},
        {"unknown mesh kind", [](json& d) { ChildWithRole(d, "side")["mesh"]["kind"] = "Cone"; }, "mesh.kind"},
        {"short weight list", [](json& d) { ChildWithRole(d, "outer")["listBlendShapeWeights"].erase(0); },
         "listBlendShapeWeights"},
        {"weight over 100", [](json& d) { ChildWithRole(d, "front")["listBlendShapeWeights"][3] = 140; },
         "listBlendShapeWeights[3]"},
        {"no base slot", [](json& d) { ChildWithRole(d, "side")["materialSlots"] = 16; }, "materialSlots"},
        {"too few front shapes", [](json& d) { ChildWithRole(d, "front")["mesh"]["blendShapeCount"] = 2; },
         "mesh.blendShapeCount"},
        {"bad collider",
         [](json& d) {
             // Zero is refused too, not just negative sizes: the box would be flat along y.
             d["collider"]["size"] = json::array({1, 0, 1});
         },
         "collider.size[1]"},
        {"position not a vector", [](json& d) { ChildWithRole(d, "front")["position"] = "left"; }, "position"},
        // 1e300 is a double but no float: kept, it would be an endless tap box.
        {"collider beyond a float",
         [](json& d) {
             d["collider"]["size"] = json::array({1, 1e300, 1});
         },
         "collider.size[1]: number out of range"},
        {"endless material slots", [](json& d) { ChildWithRole(d, "side")["materialSlots"] = 100000; },
         "materialSlots: must be from 1 to 256"},
        {"endless blend shapes", [](json& d) { ChildWithRole(d, "outerDown")["mesh"]["blendShapeCount"] = 100000; },
         "mesh.blendShapeCount: must be from 0 to 256"},
        {"negative mesh size", [](json& d) { ChildWithRole(d, "outerDown")["mesh"]["size"][0] = -1; }, "mesh.size[0]"},
        {"unknown particle shape", [](json& d) { ChildWithRole(d, "fxDisappear")["particles"]["shape"] = "Cone"; },
         "particles.shape: expected \"Point\", \"Sphere\" or \"Circle\", got \"Cone\""},
        {"negative particle speed", [](json& d) { ChildWithRole(d, "fxDisappear")["particles"]["startSpeed"] = -1; },
         "particles.startSpeed: must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = Shipped();
        c.edit(doc);
        RollTemplateLoadResult r = LoadRollTemplateText(doc.dump(), "roll_template.json");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.roll, nullptr);
        // The failure message at the end of the loop reads the first error, so an empty list has
        // to be left early. Adding a failure and continuing, unlike an assert, lets the remaining
        // cases run.
        if (r.errors.empty()) {
            ADD_FAILURE() << "no error";
            continue;
        }
        bool named = false;
        // One and the same line must start with the file name and contain the field; two lines
        // with one half each do not count. Further errors are allowed, since a single edit may
        // break more than one rule.
        for (const std::string& e : r.errors)
            named = named || (e.rfind("roll_template.json: ", 0) == 0 && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << r.errors.front();
    }
}

TEST(RollTemplateLoader, FieldsNothingReadsAreWarnedAbout) {
    struct Case {
        const char* name;
        void (*edit)(json&);
        const char* warning;
    };
    const Case cases[] = {
        {"typo",
         [](json& d) {
             ChildWithRole(d, "front")["positon"] = json::array({0, 0, 0});
         },
         "roll_template.json: children[6].positon: unknown field, ignored"},
        // The effect has no mesh: one given to it would otherwise be dropped without a word.
        {"mesh on the effect",
         [](json& d) { ChildWithRole(d, "fxDisappear")["mesh"] = ChildWithRole(d, "side")["mesh"]; },
         "roll_template.json: children[7].mesh: unknown field, ignored"},
        {"typo in the particles", [](json& d) { ChildWithRole(d, "fxDisappear")["particles"]["startSped"] = 1; },
         "roll_template.json: children[7].particles.startSped: unknown field, ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = Shipped();
        c.edit(doc);
        RollTemplateLoadResult r = LoadRollTemplateText(doc.dump(), "roll_template.json");
        EXPECT_TRUE(r.ok());
        // Compares the whole list, so the one expected warning must come alone and word for word,
        // and the template must still load.
        EXPECT_EQ(r.warnings, std::vector<std::string>{c.warning});
    }
}

TEST(RollTemplateLoader, UnreadableFilesAreErrorsNotCrashes) {
    RollTemplateLoadResult missing = LoadRollTemplateFile("/nonexistent/roll_template.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.errors,
              std::vector<std::string>{"/nonexistent/roll_template.json: cannot read (no such file or directory)"});
    // A directory exists and may even open as a stream, so it is tried apart from the missing path
    // and has its own message.
    const std::string folder = UNWIND_ASSETS_DIR;
    RollTemplateLoadResult directory = LoadRollTemplateFile(folder);
    EXPECT_FALSE(directory.ok());
    EXPECT_EQ(directory.errors, std::vector<std::string>{folder + ": cannot read (is a directory)"});
    RollTemplateLoadResult garbage = LoadRollTemplateText("{\"children\": [", "roll_template.json");
    EXPECT_FALSE(garbage.ok());
    // The count is asserted before the first entry is read. Only part of the message is matched,
    // leaving the rest of its wording free.
    ASSERT_EQ(garbage.errors.size(), 1u);
    EXPECT_NE(garbage.errors[0].find("not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace Zorvo
