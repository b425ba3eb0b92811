#pragma once
// A product's price as the store shows it: the number in the player's number format, the currency
// code, and the store's own text with the currency symbol.
#include <locale>
#include <string>

namespace Zorvo {

struct LocalizePriceInfo {
    std::string LocalPrice;
    std::string IsoCode;
    std::string LocalPriceWithSymbol;

    LocalizePriceInfo() = default;
    // `isNewFormat` writes LocalPrice with GetStringFormat, otherwise as the plain number.
    LocalizePriceInfo(double price, std::string isoCode, std::string priceWithSymbol, bool isNewFormat,
                      const std::locale& loc = std::locale());

    // Two decimals with group separators when the price has at least ten cents, else the whole
    // part with group separators only ("1.99", "1,234.50", "2" for 2.05). Separators come from
    // `loc`; a locale without digit grouping (the "C" one) writes ',' groups of three and '.'.
    static std::string GetStringFormat(float number, const std::locale& loc = std::locale());
};

}  // namespace Zorvo
