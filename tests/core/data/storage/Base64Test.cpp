/*
 * Checks that decoding is strict and undoes encoding: text with a wrong length, character or
 * padding gives no value, and byte strings of length 0 to 7 come back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/data/storage/Base64.h"

namespace {

TEST(Base64, MalformedTextIsRefused) {
    for (const char* text : {"A", "AB", "ABC", "ABCDE", "AB=", "AB=C", "ABC=D===", "A===", "====", "AB==AAAA", "A=BC",
                             "AB C", "ABC\n", "AB=\x01"}) {
        EXPECT_FALSE(Zorvo::Base64::Decode(text).has_value()) << '"' << text << '"';
    }
    // A cut text is refused by its length, not by whatever happens to follow it in memory.
    const std::string whole = "QUJDQUJD";
    EXPECT_FALSE(Zorvo::Base64::Decode(std::string_view(whole).substr(0, 6)).has_value());
}

TEST(Base64, EveryLengthRoundTrips) {
    std::string bytes;
    for (int n = 0; n < 8; ++n) {
        std::string text = Zorvo::Base64::Encode(bytes);
        EXPECT_EQ(Zorvo::Base64::Decode(text), bytes) << text;
        // Appended after the check, so the first round covers empty input. Bytes from 0xf0 have
        // the high bit set and would expose sign extension of char.
        bytes += static_cast<char>(0xf0 + n);
    }
    EXPECT_EQ(Zorvo::Base64::Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(Zorvo::Base64::Decode("aGVsbA=="), "hell");
}

}  // namespace
