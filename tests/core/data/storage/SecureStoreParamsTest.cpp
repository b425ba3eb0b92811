/*
 * Loads the protected-store parameters from JSON and checks both outcomes. The shipped asset must
 * give fixed values without an error, and a broken text or unreadable path must give an empty
 * result and exactly one error line naming the source and the reason. A fresh LogCapture is opened
 * before each load, so the lines compared come from that load alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/storage/SecureStoreParams.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

using namespace support;
using Zorvo::SecureStoreParams;

namespace {

TEST(SecureStoreParams, ShippedFileHoldsTheFixedParameters) {
    LogCapture log;
    auto p = SecureStoreParams::LoadFile(AssetPath(SecureStoreParams::FILE_NAME));
    // The assertion ends the test on an empty result, because the lines below dereference p.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->keyPassPhrase, "3624b3e14479aa556940816569ab54cf");
    EXPECT_EQ(p->valuePassPhrase, "8ad4c87a8c622feb2da93f7b88b3ffeb");
    // Two hexadecimal digits make one byte, in reading order: a text starting "4a95" gives 0x4a,
    // then 0x95.
    EXPECT_EQ(p->salt, (std::array<uint8_t, 8>{0x4a, 0x95, 0x3d, 0x3f, 0x7a, 0x21, 0xe1, 0x74}));
    EXPECT_TRUE(log.errors.empty());
}

TEST(SecureStoreParams, BrokenParametersAreRefusedNamingFileAndField) {
    // These three fragments are valid on their own, so a case assembled from them is broken only
    // by the part it drops, replaces or repeats.
    const std::string k = R"("keyPassPhrase":"360284fda8ef268db2443f7caf666079")";
    const std::string v = R"("valuePassPhrase":"8a5c3261fe57c037300e83fb069a3b11")";
    const std::string s = R"("salt":"4a953d3f7a21e174")";
    struct Case {
        std::string text;
        const char* named;  // the line begins "assets/secure_store.json: " and then this
    } cases[] = {
        {"not json", "(root): not valid JSON"},
        {"[]", "(root): expected an object"},
        {"{" + k + "," + v + "}", "salt: missing"},
        {"{" + k + "," + v + R"(,"salt":"4a953d3f7a21e17"})", "salt: must be 16 hexadecimal digits"},
        {"{" + k + "," + v + R"(,"salt":"4a953d3f7a21e17g"})", "salt: must be 16 hexadecimal digits"},
        {"{" + k + "," + v + R"(,"salt":1234})", "salt: expected a text"},
        {"{" + v + "," + s + "}", "keyPassPhrase: missing"},
        {"{" + k + R"(,"valuePassPhrase":"8A5C3261FE57C037300E83FB069A3B11",)" + s + "}",
         "valuePassPhrase: must be 32 lowercase hexadecimal characters"},
        {"{" + k + R"(,"valuePassPhrase":"8a5c",)" + s + "}",
         "valuePassPhrase: must be 32 lowercase hexadecimal characters"},
        // Two salts: whichever were taken, the other build would read nothing back.
        {"{" + k + "," + v + "," + s + "," + s + "}", "salt: given twice"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SecureStoreParams::FromText(c.text, "assets/secure_store.json")) << c.text;
        EXPECT_EQ(log.errors.size(), 1u) << c.text;
        // Without this guard an empty log would be indexed below; the remaining cases still run.
        if (log.errors.size() != 1) continue;
        // rfind with position 0 tests for a prefix: it gives 0 only if the line begins with this
        // text, and whatever follows is left open.
        EXPECT_EQ(log.errors[0].rfind(std::string("assets/secure_store.json: ") + c.named, 0), 0u) << log.errors[0];
    }
    // An unknown field is milder than a broken one: the parameters still load and the line is a
    // warning.
    LogCapture log;
    EXPECT_TRUE(SecureStoreParams::FromText("{" + k + "," + v + "," + s + R"(,"pepper":"x"})", "secure.json"));
    EXPECT_EQ(log.warnings, std::vector<std::string>{"secure.json: pepper: unknown field, ignored"});
}

// A folder where the file belongs once ended the game with an uncaught read error.
TEST(SecureStoreParams, AFileThatCannotBeReadIsOneErrorSayingWhy) {
    const std::string folder = UNWIND_ASSETS_DIR;
    for (auto [path, why] : {std::pair{std::string("/nonexistent/secure_store.json"), "no such file or directory"},
                             std::pair{folder, "is a directory"}}) {
        LogCapture log;
        EXPECT_FALSE(SecureStoreParams::LoadFile(path));
        // Comparing the whole vector also proves that no second error was written.
        EXPECT_EQ(log.errors, std::vector<std::string>{path + ": cannot read (" + why + ")"});
    }
}

}  // namespace
