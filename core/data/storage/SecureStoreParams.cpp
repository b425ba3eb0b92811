#include "core/data/storage/SecureStoreParams.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Zorvo {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLowerHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s) {
        if (HexDigit(c) < 0 || (c >= 'A' && c <= 'F')) return false;
    }
    return true;
}

}  // namespace

std::optional<SecureStoreParams> SecureStoreParams::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("SecureStoreParams: cannot read \"" + path + "\"");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromText(text, path);
}

std::optional<SecureStoreParams> SecureStoreParams::FromText(std::string_view json, std::string_view source) {
    auto fail = [&](const std::string& what) -> std::optional<SecureStoreParams> {
        engine::Log::Error("SecureStoreParams: \"" + std::string(source) + "\": " + what);
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected an object with keyPassPhrase, valuePassPhrase and salt");

    auto text = [&](const char* field, std::string& out) -> bool {
        auto it = doc.find(field);
        if (it == doc.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    SecureStoreParams p;
    for (auto [field, out] : {std::pair{"keyPassPhrase", &p.keyPassPhrase}, {"valuePassPhrase", &p.valuePassPhrase}}) {
        if (!text(field, *out)) return fail(std::string("field \"") + field + "\" is missing or not text");
        if (!IsLowerHex(*out, 32))
            return fail(std::string("field \"") + field + "\" must be 32 lowercase hexadecimal characters");
    }
    std::string salt;
    if (!text("salt", salt)) return fail("field \"salt\" is missing or not text");
    bool hex = salt.size() == 2 * p.salt.size();
    for (size_t i = 0; hex && i < p.salt.size(); ++i) {
        int hi = HexDigit(salt[2 * i]);
        int lo = HexDigit(salt[2 * i + 1]);
        hex = hi >= 0 && lo >= 0;
        p.salt[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!hex) return fail("field \"salt\" must be 16 hexadecimal digits (8 bytes)");
    return p;
}

}  // namespace Zorvo
