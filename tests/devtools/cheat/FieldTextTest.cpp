// A record member as the menu's text, and typed text back into it, for every kind it edits.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "devtools/cheat/FieldText.h"

using namespace Zorvo;

// Numbers and the bool accept blanks around the typed text and a leading plus sign, but a string
// member takes the text exactly as typed, blanks included.
TEST(FieldText, EveryKindShowsItsValueAndTakesTextOfItsKind) {
    bool flag = false;
    int32_t i32 = 15;
    int64_t i64 = 638000000000000000;
    float f = 0.1f;
    double d = 30;
    std::string text = "1.2.3";
    EXPECT_EQ(FieldValueText(&flag), "False");
    EXPECT_EQ(FieldValueText(&i32), "15");
    EXPECT_EQ(FieldValueText(&i64), "638000000000000000");
    // The float nearest to 0.1 is slightly above it, so the text has to be the short form and not
    // the stored value's full digits.
    EXPECT_EQ(FieldValueText(&f), "0.1");
    EXPECT_EQ(FieldValueText(&d), "30");
    EXPECT_EQ(FieldValueText(&text), "1.2.3");

    SetFieldFromText(&flag, " true");
    SetFieldFromText(&i32, "+42 ");
    SetFieldFromText(&i64, "-9000000000");
    SetFieldFromText(&f, "2.5");
    SetFieldFromText(&d, "1e-3");
    SetFieldFromText(&text, " kept as typed ");
    EXPECT_TRUE(flag);
    EXPECT_EQ(i32, 42);
    EXPECT_EQ(i64, -9000000000);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_DOUBLE_EQ(d, 0.001);
    EXPECT_EQ(text, " kept as typed ");
}

TEST(FieldText, TextThatIsNoValueOfTheKindThrowsAndLeavesTheMember) {
    bool flag = true;
    int32_t i32 = 7;
    int64_t i64 = 7;
    float f = 7;
    double d = 7;
    struct Case {
        FieldPointer member;
        const char* text;
    };
    // 3000000000 is past the int32_t maximum of 2147483647, and 1e999 is past the range of a
    // float. "inf" and "nan" are refused although many number parsers accept them.
    const Case cases[] = {{&flag, "yes"},  {&flag, ""},   {&i32, "3000000000"}, {&i32, "1.5"},
                          {&i32, "12abc"}, {&i32, ""},    {&i64, "1e3"},        {&f, "1,5"},
                          {&f, "inf"},     {&f, "1e999"}, {&d, "nan"},          {&d, "--1"}};
    // The cases share the five locals through their pointers, so the checks after the loop catch a
    // write made before the throw.
    for (const Case& c : cases) EXPECT_THROW(SetFieldFromText(c.member, c.text), std::invalid_argument) << c.text;
    EXPECT_TRUE(flag);
    EXPECT_EQ(i32, 7);
    EXPECT_EQ(i64, 7);
    EXPECT_FLOAT_EQ(f, 7);
    EXPECT_DOUBLE_EQ(d, 7);
}
