/*
 * Turns bytes into Base64 text and back, four characters for three bytes. Both directions pack a
 * group into one 24-bit number and cut it up again, six bits at a time for text and eight for
 * bytes. Decode looks characters up in a table built at compile time from the alphabet Encode
 * writes with, so the two cannot drift apart.
 */
#include "core/data/storage/Base64.h"

#include <array>
#include <cstdint>

namespace Zorvo::Base64 {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet, '=' among them, stay at -1, which Decode takes as a refusal.
// The index is cast to unsigned char because a plain char may be negative.
constexpr std::array<int8_t, 256> ReverseTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr std::array<int8_t, 256> REVERSE = ReverseTable();

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The one or two leftover bytes sit at the top of the 24 bits with zeros below. The single
        // byte "M" (77) gives the indexes 19 and 16, so it becomes "TQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (rest == 2) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                ++pad;
                // Padding still shifts, so the real bits end up where a full group has them and
                // the byte cuts below work unchanged.
                n <<= 6;
                continue;
            }
            int8_t v = REVERSE[static_cast<unsigned char>(c)];
            if (v < 0 || pad > 0) return std::nullopt;  // a character after padding is not Base64 either
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

}  // namespace Zorvo::Base64
