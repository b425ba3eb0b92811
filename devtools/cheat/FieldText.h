#pragma once
// A record member as the developer menu shows and edits it: its value as text, and text parsed back
// into it. Members of these types can be edited: bool, 32- and 64-bit integers, float, double, text.
//
//   FieldPointer p = &game.numberRoll;
//   FieldValueText(p);            // "15"
//   SetFieldFromText(p, " 12 ");  // game.numberRoll == 12
//
// Policy: numbers are read in C locale, white space around them allowed, a leading '+' too; the
// whole text must be the number, within the member's range, finite. Booleans read as their text
// "True" / "False" (any case). Floats show their shortest exact text ("0.1", "30").
// Failure: text that is no value of the member's type throws std::invalid_argument saying so; the
// member is left as it was. Thread: any.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Zorvo {

using FieldPointer = std::variant<bool*, int32_t*, int64_t*, float*, double*, std::string*>;

template <class M>
concept MenuEditable = std::is_same_v<M, bool> || std::is_same_v<M, int32_t> || std::is_same_v<M, int64_t> ||
    std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, std::string>;

std::string FieldValueText(const FieldPointer& field);
void SetFieldFromText(const FieldPointer& field, std::string_view text);
bool IsBoolField(const FieldPointer& field);

// "True" or "False", as the menu writes booleans.
const char* BoolText(bool value);
// The same rules for one integer or float input of an entry.
int32_t ParseInt32(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace Zorvo
