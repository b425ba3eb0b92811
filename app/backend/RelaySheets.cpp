/*
 * Answers a sheet address with the rows of a CSV file as JSON. SheetName reduces the address to a
 * bare name, and Answer puts that name into a path as it stands, so a looser name check would
 * change which files can be read. Each failure ends in a Refusal with its own status.
 */
#include "app/backend/RelaySheets.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FileText.h"
#include "util/CsvReader.h"

namespace Zorvo::App {

namespace {

bool IsNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
           c == '.';
}

// The members are initialised left to right, so the body gets its copy before the note takes the
// string over.
RelayAnswer Refusal(int status, std::string why) { return {status, why, std::move(why)}; }

}  // namespace

std::optional<std::string> RelaySheets::SheetName(std::string_view sheetUrl) {
    // The query goes first, or a '/' inside it would be taken for part of the path.
    std::string_view path = sheetUrl.substr(0, sheetUrl.find_first_of("?#"));
    constexpr std::string_view SHEETS_ID = "/spreadsheets/d/";
    std::string_view name;
    if (size_t id = path.find(SHEETS_ID); id != std::string_view::npos) {
        name = path.substr(id + SHEETS_ID.size());
        name = name.substr(0, name.find('/'));
    } else {
        while (!path.empty() && path.back() == '/') path.remove_suffix(1);
        const size_t slash = path.rfind('/');
        name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    }
    // A bare ".csv" isn't shortened; its leading dot gets it refused below.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".csv") name.remove_suffix(4);
    if (name.empty() || name.size() > 128 || name[0] == '.') return std::nullopt;
    for (char c : name)
        if (!IsNameCharacter(c)) return std::nullopt;
    return std::string(name);
}

RelayAnswer RelaySheets::Answer(std::string_view sheetUrl) const {
    std::optional<std::string> name = SheetName(sheetUrl);
    if (!name) return Refusal(400, "the sheet address names no sheet file this relay may read");
    if (m_folder.empty()) return Refusal(404, "no sheet " + *name + ": the relay was started without --sheets");
    const std::string path = m_folder + "/" + *name + ".csv";
    engine::FileText file = engine::ReadFileText(path);
    if (!file.ok()) return Refusal(404, "no sheet " + *name + " (" + path + ": " + file.error + ")");
    CsvTable csv = ReadCsv(file.text);
    if (!csv.ok()) return Refusal(500, path + ": line " + std::to_string(csv.errorLine) + ": " + csv.error);
    nlohmann::json rows = nlohmann::json::array();
    // Moving the rows out leaves csv.rows at its size, which the note still reads.
    for (auto& row : csv.rows) rows.push_back(std::move(row));
    return {200, rows.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            "sheet " + *name + ": " + std::to_string(csv.rows.size()) + " rows"};
}

}  // namespace Zorvo::App
