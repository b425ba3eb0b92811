/*
 * Pins the codec to fixed results: the same parameters must give the same preference name for a
 * key and the same stored text for a value, and decoding must return the original. It also checks
 * that keys are derived once for a parameter set and that modules with equal parameters share the
 * codec. A change to the fixed strings would mean that entries stored earlier are no longer found
 * or read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/SecureCodec.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/Runtime.h"
#include "support/ShippedAssets.h"

using namespace support;
using Zorvo::SecureCodec;

namespace {

TEST(SecureCodec, KnownVectorsOfTheShippedParameters) {
    auto codec = SecureCodec::For(ShippedParams());
    ASSERT_TRUE(codec);
    EXPECT_EQ(codec->keyNameSalt(), "RWpDYx1BjBPhjnVVtAVMhA==");
    struct Name {
        const char* key;
        const char* name;
    } names[] = {{"PlayerData", "2bd787781d32aea0dcbb64f8a0347567"},
                 {"ServiceData", "38c0ae0a6f4f9e6c7f966af0d5780917"},
                 {"ServerUrl", "64059a0f0cfef797caa97fc7ea5e8a54"}};
    for (const Name& n : names) EXPECT_EQ(codec->PreferenceName(n.key), n.name) << n.key;
    // Empty text is encoded like other text: both stored values have 64 characters, which is 48
    // bytes.
    struct Value {
        const char* text;
        const char* stored;
    } values[] = {{"hello", "FtN7Vip5HrJ2oUNsF7G+/891NRepTsUZX1GGia/sZgE2IdW4uQpPJ3TW9vGXZM2K"},
                  {"", "k/qapxpPlgEr/Fs5IGhZIMCvXtp7JE+BEmfP8NWKGxa1KYj6BfeanxOic2RytQAW"}};
    for (const Value& v : values) {
        EXPECT_EQ(codec->Encode(v.text), v.stored) << v.text;
        SecureCodec::Decoded d = codec->Decode(v.stored);
        // Checked apart from the text, because an empty result alone would not tell a decoded
        // empty value from a failure.
        EXPECT_EQ(d.failure, SecureCodec::Failure::None);
        EXPECT_EQ(d.text, v.text);
    }
}

TEST(SecureCodec, KeysAreDerivedOncePerRun) {
    // Parameters no other test and no earlier run of this one has used: the codec cache lives as
    // long as the process, so each run derives its own set once and the count is this run's alone.
    static uint32_t s_run = 0;
    ++s_run;
    Zorvo::SecureStoreParams own = ShippedParams();
    own.salt[0] ^= 0x5a;
    // Spreads the run number over salt bytes 4 to 7, lowest byte first: run 1 changes byte 4, and
    // run 256 changes byte 5.
    for (int i = 0; i < 4; ++i) own.salt[4 + i] ^= static_cast<uint8_t>(s_run >> (8 * i));
    Zorvo::JsonModule json;
    engine::Runtime rt;  // its own memory-only game store
    // Other tests add to this counter as well, so only the difference from here is compared.
    const int before = SecureCodec::DerivationCount();
    Zorvo::SecurePrefsModule first(json, own);
    Zorvo::SecurePrefsModule second(json, own);
    for (int i = 0; i < 10; ++i) {
        first.SetInt("n", i);
        EXPECT_EQ(second.GetInt("n", -1), i);
    }
    EXPECT_EQ(SecureCodec::For(own).get(), first.codec());
    // Two modules, twenty reads and writes and one direct request together cost a single
    // derivation.
    EXPECT_EQ(SecureCodec::DerivationCount(), before + 1);
    EXPECT_NE(first.codec()->PreferenceName("PlayerData"), "2bd787781d32aea0dcbb64f8a0347567");

    // Makes sure the shipped set is in the cache even when this test runs alone, so the count
    // taken next must not move.
    SecureCodec::For(ShippedParams());
    const int shipped = SecureCodec::DerivationCount();
    Zorvo::SecurePrefsModule third(json, ShippedParams());
    third.SetString("k", "v");
    EXPECT_EQ(SecureCodec::DerivationCount(), shipped);
}

}  // namespace
