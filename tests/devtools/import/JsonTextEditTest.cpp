// One value of a hand-formatted asset replaced, every other byte kept.
#include <gtest/gtest.h>

#include "devtools/import/JsonTextEdit.h"

using namespace Zorvo;
using Json = nlohmann::ordered_json;

namespace {

const std::string ASSET =
    "{\n"
    "  \"colorConfig\": {\"list\": [1, 2,   3]},\n"
    "  \"levelConfig\": {\n"
    "    \"note\": \"a \\\"quoted\\\" } brace\",\n"
    "    \"listLevelDatas\": [\n"
    "      {\"index\": 1, \"board\": \"board_01\"}\n"
    "    ]\n"
    "  },\n"
    "  \"tail\": null\n"
    "}\n";

}  // namespace

TEST(JsonTextEdit, ReplacesOnlyTheNamedValueInTheAssetsOwnStyle) {
    const Json rows = Json::parse(R"([{"index": 1, "board": "board_01"}, {"index": 2, "board": "b,2"}])");
    JsonEdit edit = ReplaceJsonValue(ASSET, {"levelConfig", "listLevelDatas"}, rows);
    ASSERT_TRUE(edit.ok()) << edit.error;
    EXPECT_EQ(edit.text,
              "{\n"
              "  \"colorConfig\": {\"list\": [1, 2,   3]},\n"
              "  \"levelConfig\": {\n"
              "    \"note\": \"a \\\"quoted\\\" } brace\",\n"
              "    \"listLevelDatas\": [\n"
              "      {\"index\": 1, \"board\": \"board_01\"},\n"
              "      {\"index\": 2, \"board\": \"b,2\"}\n"
              "    ]\n"
              "  },\n"
              "  \"tail\": null\n"
              "}\n");

    // An object holding a list of objects takes one member per line; a null becomes it.
    const Json sheet = Json::parse(R"({"url": "", "listData": [{"gameEvent": "a", "android": {"id": "x"}}]})");
    JsonEdit grown = ReplaceJsonValue(ASSET, {"tail"}, sheet);
    ASSERT_TRUE(grown.ok()) << grown.error;
    EXPECT_NE(grown.text.find("  \"tail\": {\n    \"url\": \"\",\n    \"listData\": [\n"
                              "      {\"gameEvent\": \"a\", \"android\": {\"id\": \"x\"}}\n    ]\n  }\n}\n"),
              std::string::npos)
        << grown.text;
}

TEST(JsonTextEdit, RefusesWhatItCannotEditExactly) {
    EXPECT_NE(
        ReplaceJsonValue(ASSET, {"levelConfig", "missing"}, Json::array()).error.find("has no levelConfig.missing"),
        std::string::npos);
    EXPECT_NE(ReplaceJsonValue("{\"a\": [1,", {"a"}, Json::array()).error.find("not JSON"), std::string::npos);
    // With a key given twice the first one in the text is not the one a reader keeps.
    JsonEdit twice = ReplaceJsonValue("{\"a\": 1, \"a\": 2}", {"a"}, Json(3));
    EXPECT_FALSE(twice.ok());
    EXPECT_TRUE(twice.text.empty());
}
