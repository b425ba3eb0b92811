#pragma once
// What the tracking-authorization endpoint receives, kept as JSON lines in a file a developer can read:
//
//   {"time":1700000000,"path":"/sendAnalyticEvent.php","fields":{"data[bundleId]":"com.zorvo.unwind",...}}
//
// A url-encoded form becomes "fields", in the order sent; any other body (a form that names a field
// twice included) is kept as "body" text with its "contentType".
//
// Failure: a file that cannot be opened or written is reported through the returned text and nothing
// else happens. Thread: any; appends are serialised.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorvo::App {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The fields of an application/x-www-form-urlencoded body, in order; none when it is not one.
std::optional<FormFields> DecodeForm(std::string_view body);

class PostLog {
public:
    explicit PostLog(std::string file) : m_file(std::move(file)) {}

    const std::string& file() const { return m_file; }
    // Empty on success, else why the line was not written.
    std::string Append(int64_t unixSeconds, std::string_view path, std::string_view contentType, std::string_view body);

private:
    std::string m_file;
    std::mutex m_mutex;
};

}  // namespace Zorvo::App
