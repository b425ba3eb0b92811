/*
 * Writes each received post as one JSON line, split into fields where the body allows it.
 * DecodeForm cuts the body at '&' and '=' and has DecodeFormPart undo the escapes; one bad part
 * refuses the whole form, and Append then keeps the raw body. The line is built before the lock is
 * taken, so only the file work is serialised.
 */
#include "app/backend/PostLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Zorvo::App {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> DecodeFormPart(std::string_view part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow the '%': "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" is
            // refused.
            if (i + 2 >= part.size()) return std::nullopt;
            const int hi = HexValue(part[i + 1]), lo = HexValue(part[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> DecodeForm(std::string_view body) {
    FormFields fields;
    if (body.empty()) return fields;
    size_t start = 0;
    // With <=, the empty part after a trailing '&' is looked at too: "a=1&" is refused because
    // that part has no '='.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view part = body.substr(start, end - start);
        // Only the first '=' splits, so "a=b=c" is the field "a" with the value "b=c".
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::optional<std::string> name = DecodeFormPart(part.substr(0, eq));
        std::optional<std::string> value = DecodeFormPart(part.substr(eq + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
        start = end + 1;
    }
    return fields;
}

std::string PostLog::Append(int64_t unixSeconds, std::string_view path, std::string_view contentType,
                            std::string_view body) {
    nlohmann::ordered_json line;
    line["time"] = unixSeconds;
    line["path"] = path;
    std::optional<FormFields> form;
    // Parameters after ';', such as a charset, don't count in the comparison.
    if (contentType.substr(0, contentType.find(';')) == "application/x-www-form-urlencoded") form = DecodeForm(body);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (form)
        for (auto& [name, value] : *form) fields[name] = value;
    // A name sent twice would keep one value only: such a form is kept as its text.
    if (form && fields.size() == form->size()) {
        line["fields"] = std::move(fields);
    } else {
        line["contentType"] = contentType;
        line["body"] = body;
    }
    // Decoded escapes can be any bytes; without the replace handler, dump throws on invalid UTF-8.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(m_file).parent_path();
    // The error code isn't read: if the folder is missing, the open below fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (!out) return m_file + ": cannot open for appending (" + std::strerror(errno) + ")";
    out << text;
    // Pushes the buffered text out now, so that a failed write shows in the check below.
    out.flush();
    if (!out) return m_file + ": cannot write (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace Zorvo::App
