/*
 * Streams the relay's JSON through a SAX handler that appends each scalar as text to the latest
 * row, with the array depth deciding what is legal at each point. The first shape that does not
 * fit makes a handler return false, which stops the parser. ReadRelayAnswer then settles the error
 * text and drops rows gathered before a failure.
 */
#include "devtools/sheet/RelayAnswer.h"

#include <nlohmann/json.hpp>

namespace Zorvo {

namespace {

using Json = nlohmann::json;

// Builds the rows straight from the parser's events, so an answer of any shape costs no more than its
// rows and nothing nests deeper than two arrays.
class RowsReader : public nlohmann::json_sax<Json> {
public:
    explicit RowsReader(RelayRows& out) : m_out(out) {}

    bool null() override { return Cell(std::string()); }
    bool boolean(bool value) override { return Cell(value ? "TRUE" : "FALSE"); }
    bool number_integer(number_integer_t value) override { return Cell(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Cell(std::to_string(value)); }
    // The source text is passed on, so 1.50 stays "1.50". An integer too large for 64 bits also
    // arrives here and keeps its digits.
    bool number_float(number_float_t, const string_t& text) override { return Cell(text); }
    bool string(string_t& value) override { return Cell(std::move(value)); }
    bool binary(binary_t&) override { return Fail("binary data"); }
    bool start_object(std::size_t) override {
        return Fail(m_depth == 0 ? "the answer is an object, not a list of rows" : "an object");
    }
    bool key(string_t&) override { return Fail("an object"); }
    bool end_object() override { return Fail("an object"); }
    bool start_array(std::size_t) override {
        if (m_depth == 2) return Fail("a cell is a list");
        // The row is added at its opening bracket, so [] still leaves an empty row.
        if (m_depth == 1) m_out.rows.emplace_back();
        ++m_depth;
        return true;
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (m_out.error.empty()) m_out.error = "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool Cell(std::string text) {
        if (m_depth == 0) return Fail("the answer is not a list of rows");
        if (m_depth == 1) return Fail("a row is not a list of cells");
        m_out.rows.back().push_back(std::move(text));
        return true;
    }
    bool Fail(const std::string& what) {
        // The first reason stands.
        if (!m_out.error.empty()) return false;
        // Rows count from 1 with the header included: in [["a"],["b",{}]] the object is reported
        // as "row 2: an object".
        m_out.error =
            m_depth <= 1 || m_out.rows.empty() ? what : "row " + std::to_string(m_out.rows.size()) + ": " + what;
        return false;
    }

    RelayRows& m_out;
    int m_depth = 0;
};

}  // namespace

RelayRows ReadRelayAnswer(std::string_view text) {
    RelayRows out;
    RowsReader reader(out);
    if (text.empty()) {
        out.error = "the answer is empty";
    } else if (!Json::sax_parse(text, &reader) && out.error.empty()) {
        out.error = "not JSON";
    }
    // Text after a complete array, as in [["a"]] x, fails only once rows are filled.
    if (!out.ok()) out.rows.clear();
    return out;
}

}  // namespace Zorvo
