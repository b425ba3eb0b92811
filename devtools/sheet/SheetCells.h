#pragma once
// How one text cell of a sheet becomes a member of a record, and how a header cell names a member. The
// table import (GoogleSheetUtility.h) applies these to every cell it maps.
//
// Rules by member type: float / double: 0 for an empty cell, else a decimal number; integers: 0 for an
// empty cell, else a whole number in the member's range; bool: true for any non-empty cell (the text is
// not read: "false" gives true); text: the cell itself; enum: spaces removed, trimmed, then a member name
// ignoring case (or a member's number), an empty cell keeps the default; a list: the cell converted to the
// element type and appended; any other type is reset to its empty value.
// A cell of only white space counts as empty for numbers, so a row of spaces is a blank row, not an error.
//
// Enums are read by name when the enum's namespace gives the names:
//   constexpr SheetEnumName<Shade> SHADES[] = {{"Light", Shade::Light}, {"Dark", Shade::Dark}};
//   constexpr std::span<const SheetEnumName<Shade>> EnumMembers(Shade) { return SHADES; }
//
// Thread: any; no shared state.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/storage/JsonConvert.h"

namespace Zorvo {

enum class CellOutcome : uint8_t {
    Stored,       // the member holds the cell's value
    Kept,         // nothing to store (an empty enum cell): the member keeps its value
    UnknownName,  // an enum cell naming no member: the member keeps its value
    NotANumber,   // a number member and a cell that is no number of its kind: the import must stop
};

template <class E>
struct SheetEnumName {
    std::string_view name;
    E value;
};

template <class E>
concept SheetEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMembers(e) } -> std::convertible_to<std::span<const SheetEnumName<E>>>;
};

namespace SheetCells {

// The first "(...)" dropped (only when a ')' follows the first '('), every space removed, trimmed,
// lower-cased: "Event Name (Adjust)" -> "eventname".
std::string NormaliseHeader(std::string_view cell);
std::string Lower(std::string_view text);
// Without surrounding white space.
std::string_view Trim(std::string_view text);
// Empty or only white space.
bool IsBlank(std::string_view cell);
// Spaces removed, then trimmed: the form an enum cell is matched in.
std::string EnumText(std::string_view cell);
bool SameIgnoringCase(std::string_view a, std::string_view b);

// False when the cell holds something other than one number of the kind (surrounding white space
// allowed); a blank cell reads as 0.
bool ReadWhole(std::string_view cell, int64_t& out);
bool ReadDecimal(std::string_view cell, double& out);
bool ReadDecimal(std::string_view cell, float& out);

// What a member of type M expects, for error lines: "a whole number", "a decimal number".
template <class M>
const char* Expected() {
    if constexpr (JsonConvert::IsVector<M>::value)
        return Expected<typename M::value_type>();
    else if constexpr (std::is_floating_point_v<M>)
        return "a decimal number";
    else if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>)
        return "a whole number";
    else
        return "text";
}

template <class M>
CellOutcome ReadValue(std::string_view cell, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        out = !cell.empty();
        return CellOutcome::Stored;
    } else if constexpr (std::is_same_v<M, std::string>) {
        out.assign(cell);
        return CellOutcome::Stored;
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(SheetEnum<M>, "an enum read from a sheet needs EnumMembers (see SheetCells.h)");
        const std::string text = EnumText(cell);
        if (text.empty()) return CellOutcome::Kept;
        int64_t number = 0;
        const bool numeric = ReadWhole(text, number);
        for (const SheetEnumName<M>& member : EnumMembers(M{})) {
            if (SameIgnoringCase(text, member.name) || (numeric && number == static_cast<int64_t>(member.value))) {
                out = member.value;
                return CellOutcome::Stored;
            }
        }
        return CellOutcome::UnknownName;
    } else if constexpr (std::is_floating_point_v<M>) {
        M value{};
        if (!ReadDecimal(cell, value)) return CellOutcome::NotANumber;
        out = value;
        return CellOutcome::Stored;
    } else if constexpr (std::is_integral_v<M>) {
        static_assert(sizeof(M) < 8 || std::is_signed_v<M>, "64-bit unsigned members are not read from sheets");
        int64_t value = 0;
        if (!ReadWhole(cell, value) || value < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
            value > static_cast<int64_t>(std::numeric_limits<M>::max()))
            return CellOutcome::NotANumber;
        out = static_cast<M>(value);
        return CellOutcome::Stored;
    } else {
        out = M{};
        return CellOutcome::Stored;
    }
}

// A list member takes the cell as one more element.
template <class M>
CellOutcome ReadInto(std::string_view cell, M& out) {
    if constexpr (JsonConvert::IsVector<M>::value) {
        typename M::value_type item{};
        const CellOutcome outcome = ReadValue(cell, item);
        if (outcome == CellOutcome::Stored) out.push_back(std::move(item));
        return outcome;
    } else {
        return ReadValue(cell, out);
    }
}

}  // namespace SheetCells

}  // namespace Zorvo
