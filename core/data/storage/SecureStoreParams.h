#pragma once
// The fixed parameters of the protected store, authored in assets/secure_store.json:
// {"keyPassPhrase": 32 lowercase hex characters, "valuePassPhrase": the same, "salt": 16 hex digits}.
// Every build that must read the same saved data keeps the same values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo {

struct SecureStoreParams {
    static constexpr const char* FILE_NAME = "secure_store.json";

    std::string keyPassPhrase;
    std::string valuePassPhrase;
    std::array<uint8_t, 8> salt{};

    // Nothing, with an error line "<file>: <field>: <what>" for each problem, when the file cannot be
    // read ("<file>: cannot read (why)") or a field is missing or malformed. Any other member is a
    // warning.
    static std::optional<SecureStoreParams> LoadFile(const std::string& path);
    static std::optional<SecureStoreParams> FromText(std::string_view json, std::string_view source);

    bool operator==(const SecureStoreParams&) const = default;
};

}  // namespace Zorvo
