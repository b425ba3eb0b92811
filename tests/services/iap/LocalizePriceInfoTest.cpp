/*
 * Checks how a price is written for a given locale and which texts LocalizePriceInfo keeps from
 * the store.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "services/iap/LocalizePriceInfo.h"

using namespace Zorvo;

namespace {
// A culture that writes 1.234,50.
struct GermanPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three, repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};
}  // namespace

TEST(LocalizePriceInfo, NewFormatShowsCentsOnlyFromTenCentsOn) {
    // The locale takes ownership of the new facet and deletes it, so there is no delete here.
    const std::locale german(std::locale::classic(), new GermanPunct);
    struct Case {
        float price;
        const char* invariant;
        const char* german;
    };
    // Cents below 0.10 are dropped, so 2.05 gives "2". As a float 2.10 lies slightly under 2.1 and
    // must still show its cents. 19.995 rounds up to "20.00" and keeps its decimals, so the
    // fraction counts before rounding.
    for (Case c : {Case{1.99f, "1.99", "1,99"}, Case{2.05f, "2", "2"}, Case{1234.5f, "1,234.50", "1.234,50"},
                   Case{2.10f, "2.10", "2,10"}, Case{0.5f, "0.50", "0,50"}, Case{1234567.0f, "1,234,567", "1.234.567"},
                   Case{19.995f, "20.00", "20,00"}, Case{-3.25f, "-3.25", "-3,25"}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(LocalizePriceInfo::GetStringFormat(c.price, std::locale::classic()), c.invariant);
        EXPECT_EQ(LocalizePriceInfo::GetStringFormat(c.price, german), c.german);
    }
    EXPECT_EQ(LocalizePriceInfo::GetStringFormat(std::numeric_limits<float>::quiet_NaN()), "");
}

TEST(LocalizePriceInfo, KeepsTheStoresTextsAndWritesThePlainNumberOtherwise) {
    LocalizePriceInfo plain(1234.5, "EUR", "1.234,50 €", false, std::locale::classic());
    // The plain number has no thousands separator, whatever the store's own text looks like.
    EXPECT_EQ(plain.LocalPrice, "1234.5");
    EXPECT_EQ(plain.IsoCode, "EUR");
    EXPECT_EQ(plain.LocalPriceWithSymbol, "1.234,50 €");
    EXPECT_EQ(LocalizePriceInfo(2, "USD", "$2", false).LocalPrice, "2");
    EXPECT_EQ(LocalizePriceInfo(1.99, "USD", "$1.99", true, std::locale::classic()).LocalPrice, "1.99");
}
