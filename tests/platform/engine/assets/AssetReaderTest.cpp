/*
 * Feeds small JSON texts through LoadJsonAsset and compares the exact messages left in the
 * AssetReport. Load names the text asset.json, passes the parsed root to the test's callback and
 * notes in m_readRan whether that callback ran. Broken syntax, a repeated key or too deep nesting
 * ends the load before the callback; a value of the wrong kind or range is reported by the Read
 * call that asked for it. Members that no call asked for become warnings, not errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"
#include "platform/engine/Log.h"

using namespace engine;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

constexpr const char* FILE_NAME = "asset.json";

class AssetReaderTest : public ::testing::Test {
protected:
    // The switch belongs to Log and not to the fixture, so TearDown has to turn it back on for the
    // tests that follow.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Loads `text` the way every loader does and reads its root with `read`.
    AssetReport Load(std::string_view text, const std::function<void(AssetReader&, const json&)>& read) {
        AssetReport report;
        // Reset on each load, so a test that loads twice does not see the result of the first.
        m_readRan = false;
        LoadJsonAsset(AssetSource::Text(text, FILE_NAME), report, [&](AssetReader& r, const json& root) {
            m_readRan = true;
            read(r, root);
        });
        return report;
    }
    // False after a Load means the text was refused before the reader got its root.
    bool m_readRan = false;
};

TEST_F(AssetReaderTest, NumbersMustBeFiniteInTheirPrecisionAndWithinTheirLimits) {
    enum Kind { Float, Int, Vec3Value };
    // The limits differ at their ends: UpTo(0, 1) refuses 1, while Between(1, 50) takes 50. Some
    // values are valid JSON but do not fit the target: 1e300 is a finite double beyond float, and
    // 3000000000 exceeds the int32_t maximum of 2147483647. An error inside a vector names the
    // element, as in v[1].
    struct Case {
        Kind kind;
        const char* value;
        Limits limits;
        const char* error;  // empty: read
    } cases[] = {
        {Float, "0.25", Limits::UpTo(0, 1), ""},
        {Float, "1e300", Limits::Any(), "v: number out of range"},
        {Float, "-0.5", Limits::AtLeast(0), "v: must not be negative, got -0.5"},
        {Float, "0", Limits::Above(0), "v: must be above 0, got 0"},
        {Float, "1", Limits::UpTo(0, 1), "v: must be from 0 up to (not including) 1, got 1"},
        {Float, "\"3\"", Limits::Any(), "v: expected a number, got string"},
        {Int, "50", Limits::Between(1, 50), ""},
        {Int, "51", Limits::Between(1, 50), "v: must be from 1 to 50, got 51"},
        {Int, "0", Limits::AtLeast(1), "v: must be at least 1, got 0"},
        {Int, "1.5", Limits::Any(), "v: expected an integer, got number"},
        {Int, "3000000000", Limits::Any(), "v: integer out of range"},
        {Vec3Value, "[1, -2, 3]", Limits::Coordinate(), ""},
        {Vec3Value, "[1, 2]", Limits::Coordinate(), "v: expected [x, y, z], got a list of 2"},
        {Vec3Value, "[0, 1e300, 0]", Limits::Coordinate(), "v[1]: number out of range"},
        {Vec3Value, "[0, 2e6, 0]", Limits::Coordinate(), "v[1]: must be from -1000000 to 1000000, got 2000000"},
        {Vec3Value, "[1, 0, 1]", Limits::Extent(), "v[1]: must be above 0 and at most 1000000, got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The sevens are marks: after a refusal all three must still be there.
        float f = 7;
        int32_t i = 7;
        Vec3 v{7, 7, 7};
        bool stored = false;
        // The value is pasted in as raw JSON, so a case that wants a string brings its own quotes.
        AssetReport report = Load(std::string("{\"v\": ") + c.value + "}", [&](AssetReader& r, const json& root) {
            if (c.kind == Float) stored = r.ReadFloat(root, "", "v", f, true, c.limits);
            if (c.kind == Int) stored = r.ReadInt(root, "", "v", i, true, c.limits);
            if (c.kind == Vec3Value) stored = r.ReadVec3(root, "", "v", v, true, c.limits);
        });
        if (*c.error == '\0') {
            EXPECT_TRUE(stored);
            EXPECT_TRUE(report.errors.empty()) << ::testing::PrintToString(report.errors);
            continue;
        }
        EXPECT_FALSE(stored);
        // The list must hold exactly this one message, so a second complaint about the same value
        // fails too.
        EXPECT_THAT(report.errors, UnorderedElementsAre(std::string(FILE_NAME) + ": " + c.error));
        // A refused value leaves what was there.
        EXPECT_EQ(f, 7);
        EXPECT_EQ(i, 7);
        EXPECT_EQ(v, (Vec3{7, 7, 7}));
    }
}

TEST_F(AssetReaderTest, EnumNamesItsChoicesWhenTheTextIsNoneOfThem) {
    enum class Shape { Point, Sphere };
    // One table serves both ways: it maps the text to a value and supplies the choices listed in
    // the error.
    constexpr EnumName<Shape> SHAPES[] = {{"Point", Shape::Point}, {"Sphere", Shape::Sphere}};
    Shape shape = Shape::Point;
    AssetReport good = Load(R"({"shape": "Sphere"})", [&](AssetReader& r, const json& root) {
        // "fx" is only the path put before the key in messages; the member is looked up in root
        // itself.
        EXPECT_TRUE(r.ReadEnum(root, "fx", "shape", SHAPES, shape));
    });
    EXPECT_TRUE(good.errors.empty());
    EXPECT_EQ(shape, Shape::Sphere);

    AssetReport bad = Load(R"({"shape": "Cone"})", [&](AssetReader& r, const json& root) {
        EXPECT_FALSE(r.ReadEnum(root, "fx", "shape", SHAPES, shape));
    });
    EXPECT_THAT(bad.errors,
                UnorderedElementsAre("asset.json: fx.shape: expected \"Point\" or \"Sphere\", got \"Cone\""));
    // Still the value from the first load, since the refused text stored nothing.
    EXPECT_EQ(shape, Shape::Sphere);
}

TEST_F(AssetReaderTest, MembersNothingAskedForAreWarnings) {
    AssetReport report =
        Load(R"({"a": 1, "typo": 2, "inner": {"b": 1, "c": [1]}, "later": {"x": 1}, "refused": {"role": "?", "y": 1}})",
             [](AssetReader& r, const json& root) {
                 int32_t n = 0;
                 r.ReadInt(root, "", "a", n);
                 const json* inner = r.Member(root, "", "inner", true);
                 // Asks for b alone, which leaves c to be reported as unknown.
                 r.ReadInt(*inner, "inner", "b", n);
                 // Optional and absent: neither an error nor a warning.
                 r.ReadInt(*inner, "inner", "absent", n, false);
                 // Replaces the unknown field warning with one that gives the reason. The x inside
                 // it gets no warning of its own.
                 r.NotReadYet(root, "", "later", "its module is not built");
                 // The member is not in the text, so there is nothing to warn about.
                 r.NotReadYet(root, "", "notThere", "its module is not built");
                 const json* refused = r.Member(root, "", "refused", true);
                 r.Member(*refused, "refused", "role", true);
                 // Marks the rest of the object as dealt with; without it y would be warned about
                 // as unknown.
                 r.Skip(*refused);
             });
    EXPECT_TRUE(report.errors.empty());
    EXPECT_THAT(report.warnings,
                UnorderedElementsAre("asset.json: typo: unknown field, ignored",
                                     "asset.json: inner.c: unknown field, ignored",
                                     "asset.json: later: not read yet (its module is not built); ignored"));
}

TEST_F(AssetReaderTest, AKeyGivenTwiceInOneObjectIsAnErrorAtItsPath) {
    // The second repeat comes after a nested list and object have closed, so its path must be back
    // at the root: c2, not c.c2. Both repeats are reported from one load.
    AssetReport report = Load(R"({"a": [1, {"b": 1, "b": 2}], "c": {"d": [[], {"e": 1}]}, "c2": 1, "c2": 2})",
                              [](AssetReader&, const json&) {});
    EXPECT_FALSE(m_readRan);
    EXPECT_THAT(
        report.errors,
        UnorderedElementsAre("asset.json: a[1].b: given twice in the same object; one of the values would be lost",
                             "asset.json: c2: given twice in the same object; one of the values would be lost"));
    // The same key in different objects is no repeat.
    AssetReport fine = Load(R"({"x": {"k": 1}, "y": {"k": 1}, "z": [{"k": 1}, {"k": 2}]})",
                            [](AssetReader& r, const json& root) { r.Skip(root); });
    EXPECT_TRUE(fine.errors.empty()) << ::testing::PrintToString(fine.errors);
}

TEST_F(AssetReaderTest, TextThatIsNotJsonSaysWhereItBroke) {
    // Three ways to fail: text that stops early, a number too large for a double, and no text at
    // all.
    for (const char* text : {"{ \"a\": ", "[1e400]", ""}) {
        SCOPED_TRACE(text);
        AssetReport report = Load(text, [](AssetReader&, const json&) {});
        EXPECT_FALSE(m_readRan);
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_THAT(report.errors[0], HasSubstr("asset.json: (root): not valid JSON ("));
        // The JSON library starts its messages with its own exception name, which must not reach
        // the report.
        EXPECT_THAT(report.errors[0], ::testing::Not(HasSubstr("json.exception")));
    }
    AssetReport report = Load("{ \"a\": ", [](AssetReader&, const json&) {});
    // The text has 7 characters, so column 8 is where the next one was expected.
    EXPECT_THAT(report.errors[0], HasSubstr("line 1, column 8"));
}

TEST_F(AssetReaderTest, NestingPastTheLimitIsRefusedBeforeItIsBuilt) {
    // Far past the limit of 64, so the depth has to be caught during parsing, not by walking a
    // finished tree.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    AssetReport report = Load(deep, [](AssetReader&, const json&) {});
    EXPECT_FALSE(m_readRan);
    EXPECT_THAT(report.errors, UnorderedElementsAre("asset.json: (root): nested deeper than 64 levels"));
    // 60 levels stay below the limit, and a list is accepted as the root.
    const std::string fine = std::string(60, '[') + std::string(60, ']');
    EXPECT_TRUE(Load(fine, [](AssetReader&, const json&) {}).errors.empty());
}

TEST_F(AssetReaderTest, AFileThatCannotBeReadIsOneErrorNamingTheFile) {
    const std::string folder = UNWIND_ASSETS_DIR;
    // Both paths fail for different reasons, a folder and a missing file. The message starts with
    // the path itself, as no other name is given for a file source.
    for (auto [path, why] : {std::pair{folder, "is a directory"},
                             std::pair{folder + "/no_such_asset.json", "no such file or directory"}}) {
        AssetReport report;
        bool ran = false;
        EXPECT_FALSE(LoadJsonAsset(AssetSource::File(path), report, [&](AssetReader&, const json&) { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_THAT(report.errors, UnorderedElementsAre(path + ": cannot read (" + why + ")"));
    }
}

}  // namespace
