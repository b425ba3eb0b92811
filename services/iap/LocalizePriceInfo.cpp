#include "services/iap/LocalizePriceInfo.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

struct Separators {
    char decimalPoint = '.';
    char groupSeparator = ',';
    std::string grouping = "\3";
};

// The "C" locale groups nothing; a price is then written the invariant way, in groups of three.
Separators SeparatorsOf(const std::locale& loc) {
    Separators s;
    const auto& punct = std::use_facet<std::numpunct<char>>(loc);
    s.decimalPoint = punct.decimal_point();
    std::string grouping = punct.grouping();
    if (!grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX) {
        s.grouping = std::move(grouping);
        s.groupSeparator = punct.thousands_sep();
    }
    return s;
}

// `digits` with separators inserted as `grouping` says (sizes from the right, the last repeating).
std::string Group(const std::string& digits, const Separators& s) {
    std::vector<std::string> parts;  // from the right
    size_t end = digits.size();
    size_t g = 0;
    while (end > 0) {
        char size = s.grouping[std::min(g, s.grouping.size() - 1)];
        if (size <= 0 || size == CHAR_MAX || static_cast<size_t>(size) >= end) {
            parts.push_back(digits.substr(0, end));
            break;
        }
        parts.push_back(digits.substr(end - size, size));
        end -= size;
        ++g;
    }
    std::string out;
    for (size_t i = parts.size(); i-- > 0;) {
        out += parts[i];
        if (i > 0) out += s.groupSeparator;
    }
    return out;
}

// Rounded half away from zero to `decimals` places, with group separators.
std::string FormatNumber(double value, int decimals, const Separators& s) {
    const double scale = decimals == 2 ? 100.0 : 1.0;
    const double scaled = std::round(std::fabs(value) * scale);
    if (scaled >= 9.0e18) {
        engine::Log::Warning("LocalizePriceInfo: price " + std::to_string(value) + " is too large to format");
        return std::to_string(value);
    }
    const auto units = static_cast<uint64_t>(scaled);
    const uint64_t whole = decimals == 2 ? units / 100 : units;
    std::string text = (value < 0 && units != 0 ? "-" : "") + Group(std::to_string(whole), s);
    if (decimals == 2) {
        const uint64_t cents = units % 100;
        text += s.decimalPoint;
        text += static_cast<char>('0' + cents / 10);
        text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

// The shortest text that reads back as the same number, without an exponent.
std::string PlainNumber(double value, const Separators& s) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(value);
    std::string text(buf, end);
    for (char& c : text)
        if (c == '.') c = s.decimalPoint;
    return text;
}

}  // namespace

LocalizePriceInfo::LocalizePriceInfo(double price, std::string isoCode, std::string priceWithSymbol, bool isNewFormat,
                                     const std::locale& loc)
    : IsoCode(std::move(isoCode)), LocalPriceWithSymbol(std::move(priceWithSymbol)) {
    if (!std::isfinite(price)) {
        engine::Log::Warning("LocalizePriceInfo: the store gave a price that is not a number for " + IsoCode);
        return;
    }
    LocalPrice = isNewFormat ? GetStringFormat(static_cast<float>(price), loc) : PlainNumber(price, SeparatorsOf(loc));
}

std::string LocalizePriceInfo::GetStringFormat(float number, const std::locale& loc) {
    if (!std::isfinite(number)) {
        engine::Log::Warning("LocalizePriceInfo: price that is not a number left empty");
        return {};
    }
    const double value = number;
    const double whole = std::trunc(value);
    // Single precision leaves 2.10 a hair under 2.1; the tolerance keeps its ten cents.
    const auto cents = static_cast<int64_t>(std::floor(std::fabs(value - whole) * 100.0 + 1e-3));
    return FormatNumber(value, cents >= 10 ? 2 : 0, SeparatorsOf(loc));
}

}  // namespace Zorvo
