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
    ASSERT_TRUE(p);
    EXPECT_EQ(p->keyPassPhrase, "360284fda8ef268db2443f7caf666079");
    EXPECT_EQ(p->valuePassPhrase, "8a5c3261fe57c037300e83fb069a3b11");
    EXPECT_EQ(p->salt, (std::array<uint8_t, 8>{0x4a, 0x95, 0x3d, 0x3f, 0x7a, 0x21, 0xe1, 0x74}));
    EXPECT_TRUE(log.errors.empty());
}

TEST(SecureStoreParams, BrokenParametersAreRefusedNamingFileAndField) {
    const std::string k = R"("keyPassPhrase":"360284fda8ef268db2443f7caf666079")";
    const std::string v = R"("valuePassPhrase":"8a5c3261fe57c037300e83fb069a3b11")";
    struct Case {
        std::string text;
        const char* named;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "expected an object"},
        {"{" + k + "," + v + "}", "\"salt\""},
        {"{" + k + "," + v + R"(,"salt":"4a953d3f7a21e17"})", "\"salt\""},
        {"{" + k + "," + v + R"(,"salt":"4a953d3f7a21e17g"})", "\"salt\""},
        {"{" + k + "," + v + R"(,"salt":1234})", "\"salt\""},
        {"{" + v + R"(,"salt":"4a953d3f7a21e174"})", "\"keyPassPhrase\""},
        {"{" + k + R"(,"valuePassPhrase":"8A5C3261FE57C037300E83FB069A3B11","salt":"4a953d3f7a21e174"})",
         "\"valuePassPhrase\""},
        {"{" + k + R"(,"valuePassPhrase":"8a5c","salt":"4a953d3f7a21e174"})", "\"valuePassPhrase\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SecureStoreParams::FromText(c.text, "assets/secure_store.json")) << c.text;
        ASSERT_EQ(log.errors.size(), 1u) << c.text;
        EXPECT_NE(log.errors[0].find("assets/secure_store.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.named), std::string::npos) << log.errors[0];
    }
    LogCapture log;
    EXPECT_FALSE(SecureStoreParams::LoadFile("/nonexistent/secure_store.json"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("/nonexistent/secure_store.json"), std::string::npos);
}

}  // namespace
