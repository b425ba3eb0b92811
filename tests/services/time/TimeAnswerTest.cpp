/*
 * Checks how the body of a time server's answer becomes a count of seconds or nothing at all, and
 * how the same body is shortened and made printable for the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/time/TimeAnswer.h"

using namespace Zorvo;

TEST(TimeAnswer, ReadsOneWholeNumberWithWhiteSpaceAndASign) {
    struct Case {
        std::string body;
        std::optional<int64_t> seconds;
    };
    // White space is allowed around the number but not inside it. One step past either int64_t
    // limit is refused, not wrapped or clamped, and a trailing NUL does not count as white space.
    const Case cases[] = {
        {"1700000000", 1700000000},
        {" 1700000000\r\n", 1700000000},
        {"\t+5 ", 5},
        {"-86400", -86400},
        {"-0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"", std::nullopt},
        {"  \n", std::nullopt},
        {"abc", std::nullopt},
        {"17 00", std::nullopt},
        {"1700000000abc", std::nullopt},
        {"1.5", std::nullopt},
        {"17e8", std::nullopt},
        {"0x10", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {std::string("17\0", 3), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseUnixSecondsAnswer(c.body), c.seconds) << '"' << c.body << '"';
}

TEST(TimeAnswer, LogFormIsShortAndPrintable) {
    // The line end is dropped, not shown as '?'.
    EXPECT_EQ(LoggableAnswer("1700000000\r\n"), "1700000000");
    EXPECT_EQ(LoggableAnswer(std::string("a\0b\x1b\n", 5)), "a?b?");
    const std::string big(5000, '7');
    // Only 4 characters are kept, but the size given is that of the full answer.
    EXPECT_EQ(LoggableAnswer(big, 4), "7777... (5000 bytes)");
}
