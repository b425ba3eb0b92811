#pragma once
// Turns a table of text cells (header row first) into one list of records inside a configuration asset,
// driven by the records' field descriptions (core/data/storage/Fields.h).
//
//   LevelConfig levels;
//   GoogleSheetUtility::ParseCsvToAsset(rows, levels, "LevelConfig", [](bool ok) { ... });
//
// Policy: the target is the asset's first list member, or the one given. Each header cell is normalised
// (SheetCells::NormaliseHeader) and names the first element member whose lower-cased name it equals;
// other columns are ignored. Every later row becomes one element; a row whose mapped cells are all blank
// is dropped wherever it stands, a row shorter than the header reads empty cells. Cells follow the rules
// of SheetCells.h. When every row is read: onLoadComplete(true), then the line
// "<asset name> Change Count: <CalculateChange(old, new)>", then the new list replaces the old one.
// Failure: a number cell that does not parse stops the import with an error line naming the sheet row
// and column; the asset keeps its old list and onLoadComplete is not called. So does a header naming no
// member at all, which would otherwise empty the list. An asset without a list member is left alone
// silently. An enum cell naming no member is a warning; that member keeps its default.
// Thread: main thread (it writes log lines and the asset).
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/data/storage/Fields.h"
#include "core/data/storage/JsonConvert.h"
#include "devtools/sheet/SheetCells.h"

namespace Zorvo {

// Rows of text cells; row 0 is the header.
using SheetRows = std::vector<std::vector<std::string>>;

struct SheetImportResult {
    // The new list was stored.
    bool imported = false;
    size_t changeCount = 0;
    // For each element of the stored list, the position in the rows of the row it was read from.
    std::vector<size_t> sourceRows;

    // The cell that stopped the import.
    struct BadCell {
        size_t row = 0;     // position in the rows
        size_t column = 0;  // position in the row
        std::string header;
        std::string text;
        std::string expected;  // "a whole number", "a decimal number"
    };
    std::optional<BadCell> badCell;
    // Why nothing was stored; empty when imported.
    std::string error;
};

namespace GoogleSheetUtility {

namespace detail {
// Compact JSON; text that is not UTF-8 is written with replacement characters instead of failing.
std::string JsonText(const JsonConvert::Json& value);
}  // namespace detail

// The number of elements that differ: the difference of the counts plus, for every index both lists
// have, 1 when the two elements' JSON texts differ. A missing list (null) counts as empty.
template <class T>
size_t CalculateChange(const std::vector<T>* originalList, const std::vector<T>* newList) {
    if (!originalList || !newList) {
        return std::max(originalList ? originalList->size() : size_t{0}, newList ? newList->size() : size_t{0});
    }
    const size_t shared = std::min(originalList->size(), newList->size());
    size_t count = std::max(originalList->size(), newList->size()) - shared;
    for (size_t i = 0; i < shared; ++i) {
        if (detail::JsonText(JsonConvert::ToValue((*originalList)[i])) !=
            detail::JsonText(JsonConvert::ToValue((*newList)[i])))
            ++count;
    }
    return count;
}

namespace detail {

using LoadComplete = std::function<void(bool)>;

void LogChangeCount(std::string_view assetName, size_t changeCount);
// Logs and fills result.error.
void RefuseHeader(SheetImportResult& result, std::string_view assetName, const std::vector<std::string>& fields);
void RefuseCell(SheetImportResult& result, std::string_view assetName, SheetImportResult::BadCell cell);
void WarnUnknownName(std::string_view assetName, size_t row, std::string_view header, std::string_view text);
void RefuseNoRows(SheetImportResult& result, std::string_view assetName);

template <class E>
using CellSetter = CellOutcome (*)(E& element, std::string_view cell);

template <class E, size_t I>
CellOutcome SetMember(E& element, std::string_view cell) {
    constexpr auto field = std::get<I>(E::Fields());
    return SheetCells::ReadInto(cell, element.*(field.member));
}

template <class E, size_t I>
const char* ExpectedOf() {
    constexpr auto field = std::get<I>(E::Fields());
    using M = std::remove_cvref_t<decltype(std::declval<E&>().*(field.member))>;
    return SheetCells::Expected<M>();
}

template <class E>
struct Members {
    static constexpr size_t COUNT = std::tuple_size_v<decltype(E::Fields())>;

    template <size_t... I>
    static constexpr std::array<CellSetter<E>, COUNT> Setters(std::index_sequence<I...>) {
        return {&SetMember<E, I>...};
    }
    template <size_t... I>
    static constexpr std::array<const char* (*)(), COUNT> Expectations(std::index_sequence<I...>) {
        return {&ExpectedOf<E, I>...};
    }
    static std::vector<std::string> Names() {
        return std::apply([](const auto&... f) { return std::vector<std::string>{f.name...}; }, E::Fields());
    }

    static constexpr auto SETTERS = Setters(std::make_index_sequence<COUNT>{});
    static constexpr auto EXPECTED = Expectations(std::make_index_sequence<COUNT>{});
};

inline constexpr size_t NO_MEMBER = static_cast<size_t>(-1);

// For each header cell, the member it names (NO_MEMBER for none).
std::vector<size_t> MapHeader(const std::vector<std::string>& header, const std::vector<std::string>& names);

template <class E>
SheetImportResult ImportList(const SheetRows& rows, std::vector<E>& target, std::string_view assetName,
                             const LoadComplete& onLoadComplete) {
    SheetImportResult result;
    if (rows.empty()) {
        RefuseNoRows(result, assetName);
        return result;
    }
    if constexpr (!Described<E>) {
        RefuseHeader(result, assetName, {});
        return result;
    } else {
        using M = Members<E>;
        const std::vector<std::string>& header = rows[0];
        const std::vector<size_t> columns = MapHeader(header, M::Names());
        if (std::all_of(columns.begin(), columns.end(), [](size_t c) { return c == NO_MEMBER; })) {
            RefuseHeader(result, assetName, M::Names());
            return result;
        }

        std::vector<E> fresh;
        fresh.reserve(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::string>& row = rows[r];
            E element{};
            bool allBlank = true;
            for (size_t c = 0; c < columns.size(); ++c) {
                const size_t member = columns[c];
                if (member == NO_MEMBER) continue;
                const std::string_view cell = c < row.size() ? std::string_view(row[c]) : std::string_view();
                allBlank = allBlank && SheetCells::IsBlank(cell);
                const CellOutcome outcome = M::SETTERS[member](element, cell);
                if (outcome == CellOutcome::NotANumber) {
                    RefuseCell(result, assetName, {r, c, header[c], std::string(cell), M::EXPECTED[member]()});
                    return result;
                }
                if (outcome == CellOutcome::UnknownName) WarnUnknownName(assetName, r, header[c], cell);
            }
            if (allBlank) continue;
            fresh.push_back(std::move(element));
            result.sourceRows.push_back(r);
        }

        if (onLoadComplete) onLoadComplete(true);
        result.changeCount = CalculateChange(&target, &fresh);
        LogChangeCount(assetName, result.changeCount);
        target = std::move(fresh);
        result.imported = true;
        return result;
    }
}

template <class Asset>
SheetImportResult ParseInto(const SheetRows& rows, Asset& asset, std::string_view assetName,
                            const LoadComplete& onLoadComplete, const void* listToParse) {
    static_assert(Described<Asset>, "the asset must describe its members (Fields.h)");
    SheetImportResult result;
    bool found = false;
    ForEachField(asset, [&](const char*, auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (JsonConvert::IsVector<M>::value) {
            if (found || (listToParse && static_cast<const void*>(&member) != listToParse)) return;
            found = true;
            result = ImportList(rows, member, assetName, onLoadComplete);
        }
    });
    if (!found) result.error = "the asset has no such list";
    return result;
}

}  // namespace detail

// Fills the asset's first list member from `rows`. `assetName` names the asset in the log lines.
template <class Asset>
SheetImportResult ParseCsvToAsset(const SheetRows& rows, Asset& asset, std::string_view assetName,
                                  const std::function<void(bool)>& onLoadComplete = {}) {
    return detail::ParseInto(rows, asset, assetName, onLoadComplete, nullptr);
}

// Fills `listToParse`, which must be one of the asset's own list members (any other list: nothing happens).
template <class Asset, class E>
SheetImportResult ParseCsvToAsset(const SheetRows& rows, Asset& asset, std::string_view assetName,
                                  const std::function<void(bool)>& onLoadComplete, const std::vector<E>& listToParse) {
    return detail::ParseInto(rows, asset, assetName, onLoadComplete, &listToParse);
}

// --- what the running game (a player build) does with the editor-side calls

using CsvComplete = std::function<void(SheetRows rows)>;
using CsvError = std::function<void(const std::string& error)>;

// Only inside the editor. Here: an error line saying so, the same text to onError when given;
// onComplete is never called.
void DownLoadCsvEditor(std::string_view url, bool skipFirstLine, const CsvComplete& onComplete,
                       const CsvError& onError = {});

// Downloads the sheet with DownLoadCsvEditor and imports its rows into the asset: so here, only the
// error line of DownLoadCsvEditor, and the asset stays as it is.
template <class Asset>
void ParseGoogleDocToAsset(std::string_view docUrl, Asset& asset, std::string_view assetName,
                           const std::function<void(bool)>& onLoadComplete = {}) {
    DownLoadCsvEditor(docUrl, false, [&asset, name = std::string(assetName), onLoadComplete](SheetRows rows) {
        ParseCsvToAsset(rows, asset, name, onLoadComplete);
    });
}

// Editor conveniences with no effect in the running game: it has no local sheet files to read and no
// asset database to mark.
template <class Asset>
void ParseLocalCsvToAsset(std::string_view, Asset&, const std::function<void(bool)>& = {}) {}
template <class Asset>
void SetDirty(Asset&) {}

}  // namespace GoogleSheetUtility

}  // namespace Zorvo
