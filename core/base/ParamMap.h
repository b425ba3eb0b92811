#pragma once
// Event parameters as analytics services take them: names in the order they were added, each with
// a value of one of a few plain types.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Zorvo {

using ParamValue = std::variant<int32_t, int64_t, float, double, std::string, bool>;

class ParamMap {
public:
    using Entry = std::pair<std::string, ParamValue>;

    // Adds the name at the end, or replaces its value where it already is (then the name's text is
    // not copied, so refreshing a map's own keys allocates nothing for plain values).
    void Set(std::string_view name, ParamValue value) {
        for (Entry& e : m_entries) {
            if (e.first == name) {
                e.second = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(std::string(name), std::move(value));
    }
    const ParamValue* Find(std::string_view name) const {
        for (const Entry& e : m_entries)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const ParamMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace Zorvo
