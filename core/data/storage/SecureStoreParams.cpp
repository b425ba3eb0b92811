/*
 * Reads the pass phrases and salt of the protected store from JSON, given as a file or as text.
 * Both entry points meet in Load(), which hands the parsed document to ReadParams() and returns
 * the parameters only if the load succeeds.
 */
#include "core/data/storage/SecureStoreParams.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"

namespace Zorvo {
namespace {

using Json = nlohmann::json;
using engine::AssetReader;

// Returns the digit's value, so 'b' gives 11, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Uppercase is refused because the phrase is used as text, not decoded: "AB" and "ab" would derive
// different keys.
bool IsLowerHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s) {
        if (HexDigit(c) < 0 || (c >= 'A' && c <= 'F')) return false;
    }
    return true;
}

void ReadParams(AssetReader& r, const Json& doc, SecureStoreParams& p) {
    if (!r.ExpectObject(doc, "")) return;
    // Both phrases are checked even if the first is bad, so one load reports the problems of both.
    for (auto [field, out] : {std::pair{"keyPassPhrase", &p.keyPassPhrase}, {"valuePassPhrase", &p.valuePassPhrase}}) {
        if (r.ReadString(doc, "", field, *out) && !IsLowerHex(*out, 32))
            r.Error(field, "must be 32 lowercase hexadecimal characters");
    }
    std::string salt;
    if (!r.ReadString(doc, "", "salt", salt)) return;
    bool hex = salt.size() == 2 * p.salt.size();
    // A wrong length leaves hex false from the start, so the loop never indexes past the text; a
    // bad digit ends it early.
    for (size_t i = 0; hex && i < p.salt.size(); ++i) {
        int hi = HexDigit(salt[2 * i]);
        int lo = HexDigit(salt[2 * i + 1]);
        hex = hi >= 0 && lo >= 0;
        // Two digits make one byte: "3f" gives 3 * 16 + 15 = 63. Either case works here because
        // only the decoded bytes are used.
        p.salt[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!hex) r.Error("salt", "must be 16 hexadecimal digits (8 bytes)");
}

std::optional<SecureStoreParams> Load(const engine::AssetSource& source) {
    SecureStoreParams p;
    engine::AssetReport report;
    if (!engine::LoadJsonAsset(source, report, [&](AssetReader& r, const Json& doc) { ReadParams(r, doc, p); }))
        return std::nullopt;
    return p;
}

}  // namespace

std::optional<SecureStoreParams> SecureStoreParams::LoadFile(const std::string& path) {
    return Load(engine::AssetSource::File(path));
}

std::optional<SecureStoreParams> SecureStoreParams::FromText(std::string_view json, std::string_view source) {
    return Load(engine::AssetSource::Text(json, std::string(source)));
}

}  // namespace Zorvo
