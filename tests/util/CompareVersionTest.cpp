/*
 * Checks that version texts are split into numbers and compared from left to right, with the
 * yes/no methods agreeing with the sign of Compare. Malformed text gives an empty result from
 * TryParse but an exception from a comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "util/CompareVersion.h"

using Zorvo::CompareVersion;

TEST(CompareVersion, ComparesComponentsNumericallyWithMissingOnesLowest) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // In 1.10 against 1.9 the numbers 10 and 9 decide, not the characters. A missing component
    // ranks below 0, so 1.2 is lower than 1.2.0.
    const Case cases[] = {
        {"1.0", "1.0", 0},        {"1.10", "1.9", 1},   {"1.2", "1.2.0", -1},       {"1.2.0", "1.2.0.0", -1},
        {"2.0", "1.99.99.99", 1}, {"01.002", "1.2", 0}, {"1.2.3.4", "1.2.3.5", -1}, {"0.0.0", "0.0", 1},
    };
    for (const Case& c : cases) {
        int sign = CompareVersion::Compare(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign matters.
        sign = (sign > 0) - (sign < 0);
        EXPECT_EQ(sign, c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersion::IsHigher(c.a, c.b), c.sign > 0);
        EXPECT_EQ(CompareVersion::IsLower(c.a, c.b), c.sign < 0);
        EXPECT_EQ(CompareVersion::IsEqual(c.a, c.b), c.sign == 0);
        EXPECT_EQ(CompareVersion::IsHigherOrEqual(c.a, c.b), c.sign >= 0);
        EXPECT_EQ(CompareVersion::IsLowerOrEqual(c.a, c.b), c.sign <= 0);
    }
}

TEST(CompareVersion, RejectsTextsThatAreNotTwoToFourNumbers) {
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "1.a", "v1.2", " 1.2", "1.2 ",
                            "1.4294967296", "+1.2"}) {
        EXPECT_FALSE(CompareVersion::TryParse(bad).has_value()) << '"' << bad << '"';
        EXPECT_THROW(CompareVersion::IsHigher(bad, "1.0"), std::invalid_argument) << '"' << bad << '"';
        EXPECT_THROW(CompareVersion::IsLower("1.0", bad), std::invalid_argument) << '"' << bad << '"';
    }
    // The largest signed 32-bit value is still accepted. The absent fourth component reads as -1,
    // which is what ranks it below a written 0.
    auto v = CompareVersion::TryParse("2147483647.0.7");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->major, 2147483647);
    EXPECT_EQ(v->build, 7);
    EXPECT_EQ(v->revision, -1);
}
