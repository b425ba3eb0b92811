/*
 * Derives key material from two pass phrases, then uses it to hash entry names and to encrypt and
 * check entry values. For() looks up a codec in a process-wide cache under a lock, or builds one
 * through Derive(), and hands it out as a shared const object. After that PreferenceName(),
 * Encode() and Decode() only read its fields, and each cipher call makes its own OpenSSL context.
 * Encode() and Decode() mirror each other, so a change to the layout in one must be made in the
 * other, and values already stored will no longer read.
 */
#include "core/data/storage/SecureCodec.h"

#include <openssl/evp.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core/data/storage/Base64.h"
#include "platform/engine/Log.h"

namespace Zorvo {
namespace {

// An MD5 digest is 16 bytes, written as two hex characters each.
constexpr size_t MD5_HEX_LENGTH = 32;

// Atomic because DerivationCount() reads it without taking the cache lock.
std::atomic<int> s_derivations{0};

struct CodecCache {
    std::mutex mutex;
    std::vector<std::pair<SecureStoreParams, std::shared_ptr<const SecureCodec>>> entries;
};

// A function-local static is built on first use, so For() also works when called during another
// file's static initialisation.
CodecCache& Cache() {
    static CodecCache cache;
    return cache;
}

// Both inputs go in with explicit lengths, so zero bytes in the salt are ordinary data and do not
// end it.
bool Pbkdf2(const std::string& passPhrase, const std::array<uint8_t, 8>& salt, uint8_t* out, int length) {
    return PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                             static_cast<int>(salt.size()), SecureCodec::ITERATIONS, EVP_sha1(), length, out) == 1;
}

// Frees the context on every return path of Encode() and Decode(). The pointer may be null when
// allocation fails, so callers test it first; freeing null does nothing.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::shared_ptr<const SecureCodec> SecureCodec::For(const SecureStoreParams& params) {
    CodecCache& cache = Cache();
    // Held through the derivation as well, so two threads asking for the same parameters cannot
    // both derive: the second waits and then finds the entry.
    std::lock_guard lock(cache.mutex);
    for (const auto& [p, codec] : cache.entries) {
        if (p == params) return codec;
    }
    auto codec = std::make_shared<SecureCodec>(Token{});
    // Counted before the outcome is known, so a failed derivation counts too. A failure is not
    // cached, and the next call tries again.
    ++s_derivations;
    if (!codec->Derive(params)) {
        engine::Log::Error("SecureCodec: deriving the protected-store keys failed in the crypto library");
        return nullptr;
    }
    cache.entries.emplace_back(params, codec);
    return codec;
}

int SecureCodec::DerivationCount() { return s_derivations.load(); }

bool SecureCodec::Derive(const SecureStoreParams& params) {
    uint8_t nameSalt[16];
    // One 48-byte output is split in two: bytes 0 to 31 become the AES-256 key and bytes 32 to 47
    // the CBC IV.
    uint8_t keyAndIv[48];
    if (!Pbkdf2(params.keyPassPhrase, params.salt, nameSalt, sizeof nameSalt)) return false;
    if (!Pbkdf2(params.valuePassPhrase, params.salt, keyAndIv, sizeof keyAndIv)) return false;
    // The fields are filled only after both derivations succeed. The 16 salt bytes become Base64
    // text because PreferenceName() appends them to the key as characters.
    m_KeyNameSalt = Base64::Encode(std::string_view(reinterpret_cast<const char*>(nameSalt), sizeof nameSalt));
    std::copy(keyAndIv, keyAndIv + 32, m_Key.begin());
    std::copy(keyAndIv + 32, keyAndIv + 48, m_Iv.begin());
    return true;
}

const char* SecureCodec::Describe(Failure failure) {
    switch (failure) {
        case Failure::None: return "is intact";
        case Failure::NotBase64: return "is not valid Base64";
        case Failure::NotDecryptable: return "does not decrypt";
        case Failure::DigestMismatch: return "fails its digest check";
    }
    return "is damaged";
}

std::string SecureCodec::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 gives 'a' and then '7'. Decode() compares this text exactly,
        // so the digits must stay lowercase.
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

std::string SecureCodec::PreferenceName(std::string_view key) const {
    std::string text(key);
    text += m_KeyNameSalt;
    return Md5Hex(text);
}

std::optional<std::string> SecureCodec::Encode(std::string_view value) const {
    std::string plain(value);
    plain += Md5Hex(value);
    CipherContext c;
    // Padding adds 1 to 16 bytes, so 16 spare bytes are enough. The value "7" makes 1 + 32 = 33
    // bytes and encrypts to 48; a 16-character value makes 48 and encrypts to 64.
    std::string cipher(plain.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // The order of the chain matters: the final step writes at out + written, which is set only
    // once the update step has run.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, m_Key.data(), m_Iv.data()) != 1 ||
        EVP_EncryptUpdate(c.ctx, out, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, out + written, &tail) != 1) {
        return std::nullopt;
    }
    cipher.resize(static_cast<size_t>(written + tail));
    return Base64::Encode(cipher);
}

SecureCodec::Decoded SecureCodec::Decode(std::string_view stored) const {
    std::optional<std::string> cipher = Base64::Decode(stored);
    if (!cipher) return {{}, Failure::NotBase64};
    // CBC output is whole 16-byte blocks and never empty, so a length of 0 or 50 is refused before
    // the cipher runs.
    if (cipher->empty() || cipher->size() % 16 != 0) return {{}, Failure::NotDecryptable};
    CipherContext c;
    std::string plain(cipher->size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, m_Key.data(), m_Iv.data()) != 1 ||
        EVP_DecryptUpdate(c.ctx, out, &written, reinterpret_cast<const unsigned char*>(cipher->data()),
                          static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, out + written, &tail) != 1) {
        return {{}, Failure::NotDecryptable};
    }
    plain.resize(static_cast<size_t>(written + tail));
    // Without this test the subtraction below would wrap around for a short text. A single 16-byte
    // block, for example, decrypts to at most 15 characters.
    if (plain.size() < MD5_HEX_LENGTH) return {{}, Failure::DigestMismatch};
    std::string_view text(plain.data(), plain.size() - MD5_HEX_LENGTH);
    // A wrong key can by chance leave valid padding, so successful decryption alone does not prove
    // the text intact. The digest of the front part must equal the last 32 characters.
    if (Md5Hex(text) != std::string_view(plain).substr(text.size())) return {{}, Failure::DigestMismatch};
    return {std::string(text), Failure::None};
}

}  // namespace Zorvo
