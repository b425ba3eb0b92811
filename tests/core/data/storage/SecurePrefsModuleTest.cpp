/*
 * Tests the module that keeps preferences under hashed names with encrypted values. A write turns
 * the value into text, encodes it and hands it to the engine's store. A read decodes the entry and
 * then parses it, and gives the caller's default when a step fails. Empty entries cause a warning,
 * while damaged ones cause an error and are first copied aside. The tests go past the module to
 * the engine's store, both to inspect what was written and to plant damaged values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/storage/Base64.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"
#include "tests/core/data/storage/SampleRecords.h"

using namespace support;
using namespace storage_test;  // the sample records
using Zorvo::SecureCodec;
using Zorvo::SecurePrefsModule;

namespace {

// The stored form of "hello" under the shipped parameters, used as the intact value from which the
// damaged ones are made.
constexpr const char* HELLO = "FtN7Vip5HrJ2oUNsF7G+/891NRepTsUZX1GGia/sZgE2IdW4uQpPJ3TW9vGXZM2K";
// The hashed name of "PlayerData", spelled out so that tests can write raw values there. It
// depends on the shipped parameters and has to change with them.
constexpr const char* PLAYER_DATA_NAME = "2bd787781d32aea0dcbb64f8a0347567";

class SecurePrefs : public ::testing::Test {
protected:
    // Reads what the engine's store holds, still encoded. It dereferences the codec, so the module
    // must have accepted its parameters.
    std::string Stored(const std::string& key) {
        return engine::PlayerPrefs::Instance().GetString(secure.codec()->PreferenceName(key));
    }
    // Ignores the decoder's failure code, so it suits entries that are known to be intact.
    std::string Plain(const std::string& key) { return secure.codec()->Decode(Stored(key)).text; }

    engine::Runtime rt;  // its own memory-only game store
    Zorvo::JsonModule json;
    SecurePrefsModule secure{json, ShippedParams()};
};

TEST_F(SecurePrefs, EntriesLiveUnderHashedNamesWithEncryptedValues) {
    // Stops the test before the lines that rely on the codec.
    ASSERT_NE(secure.codec(), nullptr);
    secure.SetString("ServerUrl", "hello");
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("64059a0f0cfef797caa97fc7ea5e8a54"), HELLO);
    EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("ServerUrl"));
    // One entry in all: the module adds no extra bookkeeping entry and leaves nothing under the
    // readable key.
    EXPECT_EQ(engine::PlayerPrefs::Instance().size(), 1u);
    EXPECT_EQ(secure.GetString("ServerUrl", "d"), "hello");
    EXPECT_TRUE(secure.HasKey("ServerUrl"));
}

TEST_F(SecurePrefs, TypedValuesAreKeptAsTheirText) {
    secure.SetInt("i", -42);
    secure.SetBool("b", true);
    secure.SetFloat("f", 0.1f);
    EXPECT_EQ(Plain("i"), "-42");
    EXPECT_EQ(Plain("b"), "1");
    // The short form that reads back as exactly the same float, as the comparison with 0.1f below
    // confirms.
    EXPECT_EQ(Plain("f"), "0.1");
    EXPECT_EQ(secure.GetInt("i", 0), -42);
    EXPECT_TRUE(secure.GetBool("b", false));
    EXPECT_EQ(secure.GetFloat("f", 0), 0.1f);

    // Text that is not a number reads as the default; -1 as a bool is "no value".
    secure.SetString("t", "abc");
    EXPECT_EQ(secure.GetInt("t", 7), 7);
    EXPECT_EQ(secure.GetFloat("t", 1.5f), 1.5f);
    EXPECT_TRUE(secure.GetBool("t", true));
    secure.SetInt("m", -1);
    EXPECT_FALSE(secure.GetBool("m", false));
    EXPECT_TRUE(secure.GetBool("m", true));
    secure.SetInt("z", 0);
    EXPECT_FALSE(secure.GetBool("z", true));
    EXPECT_EQ(secure.GetInt("absent", 3), 3);
}

TEST_F(SecurePrefs, EmptyTextReadsAsAbsentWithAWarning) {
    LogCapture log;
    // The stored value is not empty although the text is, so HasKey has to decode the entry and
    // cannot go by the presence of its name.
    secure.SetString("PlayerData", "");
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString(PLAYER_DATA_NAME),
              "k/qapxpPlgEr/Fs5IGhZIMCvXtp7JE+BEmfP8NWKGxa1KYj6BfeanxOic2RytQAW");
    EXPECT_FALSE(secure.HasKey("PlayerData"));
    EXPECT_EQ(secure.GetString("PlayerData", "d"), "d");
    PlayerShaped def;
    // Differs from the level of a new record, so the comparisons show that the caller's default is
    // returned.
    def.level = 9;
    EXPECT_EQ(secure.GetObject("PlayerData", def), def);
    // The preference itself empty: the same.
    engine::PlayerPrefs::Instance().SetString(PLAYER_DATA_NAME, "");
    EXPECT_EQ(secure.GetObject("PlayerData", def), def);
    EXPECT_EQ(secure.GetObject("absent", def), def);
    // The four are HasKey, GetString, and GetObject before and after the raw write. HasKey reads
    // the entry too and therefore warns like the others.
    ASSERT_EQ(log.warnings.size(), 4u) << "one line per read of an empty entry, none for an absent one";
    for (const std::string& w : log.warnings) EXPECT_NE(w.find("\"PlayerData\""), std::string::npos) << w;
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(engine::PlayerPrefs::Instance().keptAside().empty()) << "an empty entry is intact";
}

TEST_F(SecurePrefs, RecordsRoundTripThroughTheFileStore) {
    TempFolder dir;
    auto filePrefs = std::make_unique<engine::PlayerPrefs>();
    ASSERT_TRUE(filePrefs->OpenFile(dir.path + "/prefs.sqlite"));
    engine::PlayerPrefs::SetInstance(std::move(filePrefs));
    PlayerShaped p;
    p.level = 12;
    p.session = 3;
    p.dictUserVersion["1.0"] = "A";
    secure.SetObject("PlayerData", p);
    // Must come before the file is opened again, because the second store sees only what has been
    // written out.
    ASSERT_TRUE(secure.Save());

    // A second store on the same file, read through a new module, shows that the record comes from
    // disk and not from memory held by the first pair.
    auto reopened = std::make_unique<engine::PlayerPrefs>();
    ASSERT_TRUE(reopened->OpenFile(dir.path + "/prefs.sqlite"));
    engine::PlayerPrefs::SetInstance(std::move(reopened));
    SecurePrefsModule later(json, ShippedParams());
    EXPECT_EQ(later.GetObject("PlayerData", PlayerShaped{}), p);
    // The helper goes through the current store instance, so this decodes the entry of the
    // reopened file.
    EXPECT_EQ(Plain("PlayerData"), json.ToJson(p));
}

// Every way a stored value can be damaged: each reads as absent with exactly one warning.
std::vector<std::string> DamagedValues() {
    std::vector<std::string> out;
    const std::string good = HELLO;
    for (size_t i = 0; i < good.size(); ++i) {  // one character changed, anywhere
        std::string t = good;
        // An 'A' becomes 'B' and any other character becomes 'A', so the result differs from the
        // original at every position.
        t[i] = t[i] == 'A' ? 'B' : 'A';
        out.push_back(t);
    }
    // Cutting 1 or 63 characters leaves a length that is not a multiple of 4. Cutting 4, 8 or 32
    // leaves well-formed Base64 of 45, 42 or 24 bytes, which has to be refused at a later step.
    for (size_t cut : {1u, 4u, 8u, 32u, 63u}) out.push_back(good.substr(0, good.size() - cut));  // truncated
    // The 32 bytes left of 48 are still a multiple of 16, so neither the Base64 form nor the block
    // length gives the damage away.
    out.push_back(Zorvo::Base64::Encode(Zorvo::Base64::Decode(good)->substr(0, 32)));            // whole blocks cut
    std::string withBadChar = good;
    withBadChar[10] = '#';
    out.push_back(withBadChar);
    out.push_back(good + "====");
    for (const char* garbage : {"!", "not base64 at all", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA==", "{\"level\":5}"})
        out.push_back(garbage);
    // Well-formed Base64 of the same length as the intact value, so it cannot be refused for its
    // form or size.
    out.push_back(Zorvo::Base64::Encode(std::string(48, '\x7f')));
    return out;
}

TEST_F(SecurePrefs, DamagedEntriesReadAsAbsentAndAreKeptAsideFirst) {
    PlayerShaped def;
    def.level = 4;
    for (const std::string& damaged : DamagedValues()) {
        SCOPED_TRACE(damaged);
        // Confirms that the sample really is damaged, so the checks below cannot pass on an intact
        // value.
        ASSERT_NE(secure.codec()->Decode(damaged).failure, SecureCodec::Failure::None);
        // Written straight to the engine's store, since the module would encode the sample and so
        // produce an intact entry.
        engine::PlayerPrefs::Instance().SetString(PLAYER_DATA_NAME, damaged);
        // A new capture for each sample, so the counts start from zero.
        LogCapture log;
        EXPECT_EQ(secure.GetString("PlayerData", "d"), "d");
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_FALSE(secure.HasKey("PlayerData"));
        EXPECT_EQ(secure.GetInt("PlayerData", 5), 5);
        EXPECT_EQ(secure.GetObject("PlayerData", def), def);
        // GetString, HasKey, GetInt and GetObject each read the entry and each report it.
        ASSERT_EQ(log.errors.size(), 4u) << "one line per read";
        EXPECT_TRUE(log.warnings.empty());
        // The newest copy is the last in the list. Its name ends in the hashed name, while the
        // errors also give the readable key.
        const std::string copy = engine::PlayerPrefs::Instance().keptAside().back();
        EXPECT_TRUE(copy.starts_with("PlayerPrefs.damaged.") && copy.ends_with(std::string(".") + PLAYER_DATA_NAME))
            << copy;
        for (const std::string& e : log.errors) {
            EXPECT_NE(e.find("\"PlayerData\""), std::string::npos) << e;
            EXPECT_NE(e.find("\"" + copy + "\""), std::string::npos) << "kept once, named every time: " << e;
        }
    }
    // The samples come to 78, made of 64 single changes and 14 others, and the list ends exactly
    // at its limit.
    EXPECT_EQ(engine::PlayerPrefs::Instance().keptAside().size(), engine::PlayerPrefs::MAX_KEPT_ASIDE);
}

TEST_F(SecurePrefs, EntryWhoseJsonDoesNotParseReadsAsTheDefault) {
    PlayerShaped def;
    // Tells the caller's default from a new record, whose gold is 0.
    def.gold = 77;
    struct Case {
        const char* text;
        int32_t gold;  // what is read
    } cases[] = {{"{\"level\":", 77},
                 {"[1,2,3]", 77},
                 {"level=3", 77},
                 // Read in part: what fits is read, and the whole entry is kept aside all the same.
                 {"{\"level\":\"twenty\",\"gold\":3}", 3}};
    for (const auto& [text, gold] : cases) {
        secure.SetString("PlayerData", text);
        // Created after the write, so only the read below is counted.
        LogCapture log;
        // In the last case "twenty" does not fit level, which stays at 1, while gold comes from
        // the text as 3 and not from the default's 77.
        PlayerShaped read = secure.GetObject("PlayerData", def);
        EXPECT_EQ(read.gold, gold) << text;
        EXPECT_EQ(read.level, 1) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("\"PlayerData\""), std::string::npos);
        EXPECT_NE(log.errors[0].find("PlayerPrefs.damaged."), std::string::npos) << log.errors[0];
        // Decoding still succeeds because the fault lies in the JSON alone, and the failed record
        // read has left the entry in place.
        EXPECT_EQ(secure.GetString("PlayerData", ""), text) << "the entry itself is intact";
    }
}

TEST_F(SecurePrefs, LoadNeverCallsBack) {
    bool called = false;
    secure.Load([&] { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
