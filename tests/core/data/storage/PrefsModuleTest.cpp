/*
 * Covers the plain preferences module, which keeps values in the engine's store under their own
 * keys and in the engine's own kinds. Records go through the JSON module and are stored as text. A
 * read that finds nothing usable returns the caller's default, and only text that is present but
 * broken is reported as an error. Besides reading through the module, the tests look into the
 * engine's store directly to see what was really written.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/PrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/core/data/storage/SampleRecords.h"

using namespace support;
using namespace storage_test;  // the sample records
using engine::PlayerPrefs;

namespace {

class PlainPrefs : public ::testing::Test {
protected:
    engine::Runtime rt;  // its own memory-only game store
    Zorvo::JsonModule json;
    // Built from json, so it must be declared after it: members are constructed in the order of
    // declaration.
    Zorvo::PrefsModule plain{json};
};

TEST_F(PlainPrefs, ValuesAreEngineValuesOfTheirKind) {
    plain.SetInt("i", 3);
    plain.SetBool("b", true);
    plain.SetFloat("f", 2.5f);
    plain.SetString("s", "t");
    EXPECT_EQ(engine::PlayerPrefs::Instance().KindOf("i"), PlayerPrefs::Kind::Int);
    // A bool is held as an integer, 1 for true.
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("b"), 1);
    EXPECT_EQ(engine::PlayerPrefs::Instance().KindOf("f"), PlayerPrefs::Kind::Float);
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("s"), "t");
    EXPECT_EQ(plain.GetInt("i", 0), 3);
    EXPECT_EQ(plain.GetFloat("f", 0), 2.5f);
    EXPECT_EQ(plain.GetString("s", ""), "t");
    EXPECT_EQ(plain.GetString("missing", "d"), "d");
    EXPECT_TRUE(plain.HasKey("s"));
    EXPECT_FALSE(plain.HasKey("missing"));
}

TEST_F(PlainPrefs, BoolReadsMinusOneAsNoValue) {
    // Minus one is tried with both defaults, because a single case could not tell "no value" from
    // a fixed answer. Zero is false and 5 is true, each against the opposite default.
    struct Case {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = {{"minus", true, true}, {"minus", false, false}, {"zero", true, false},
                 {"five", false, true}, {"absent", true, true},  {"text", true, true}};
    plain.SetInt("minus", -1);
    plain.SetInt("zero", 0);
    plain.SetInt("five", 5);
    plain.SetString("text", "1");
    for (const Case& c : cases) EXPECT_EQ(plain.GetBool(c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(PlainPrefs, RecordsAreJsonText) {
    PlayerShaped p;
    p.level = 3;
    plain.SetObject("rec", p);
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("rec"), json.ToJson(p));
    EXPECT_EQ(plain.GetObject("rec", PlayerShaped{}), p);

    PlayerShaped def;
    // Sets the default apart from a new record, so returning a fresh one instead would fail the
    // comparisons below.
    def.gold = 5;
    LogCapture log;
    plain.SetString("empty", "");
    EXPECT_EQ(plain.GetObject("empty", def), def);
    EXPECT_EQ(plain.GetObject("absent", def), def);
    // An entry of another kind counts as having no record and is not reported.
    plain.SetInt("number", 4);
    EXPECT_EQ(plain.GetObject("number", def), def);
    EXPECT_TRUE(log.warnings.empty());
    // The failed parse appears as one error and not as a parser warning. The error names both the
    // key and the copy that was put aside.
    plain.SetString("broken", "{\"level\":");
    EXPECT_EQ(plain.GetObject("broken", def), def);
    EXPECT_TRUE(log.warnings.empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"broken\""), std::string::npos);
    EXPECT_NE(log.errors[0].find("\"PlayerPrefs.damaged.1.broken\""), std::string::npos) << "kept before a save";
}

TEST_F(PlainPrefs, SaveFlushesAndLoadNeverCallsBack) {
    TempFolder dir;
    auto filePrefs = std::make_unique<PlayerPrefs>();
    ASSERT_TRUE(filePrefs->OpenFile(dir.path + "/prefs.sqlite"));
    // Ownership passes to the engine and filePrefs is null from here on, so the file has to be
    // opened before this line and the store reached through Instance() afterwards.
    PlayerPrefs::SetInstance(std::move(filePrefs));
    plain.SetBool("ServiceFirstTime", false);
    EXPECT_TRUE(plain.Save());
    // Shows that the save reached the store, since the value set above would otherwise still be
    // pending.
    EXPECT_FALSE(PlayerPrefs::Instance().hasUnsavedChanges());
    bool called = false;
    // The callback is left unrun, so code that waits for it to continue would wait forever.
    plain.Load([&] { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
