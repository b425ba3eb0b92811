#pragma once
// How a protected entry is named and stored:
//   key-name salt = Base64(PBKDF2-HMAC-SHA1(keyPassPhrase, salt, 1000 rounds)[0..16))
//   key, IV       = PBKDF2-HMAC-SHA1(valuePassPhrase, salt, 1000 rounds)[0..32), [32..48)
//   name of K     = lowercase hex MD5(K + key-name salt)
//   stored V      = Base64(AES-256-CBC/PKCS#7(V + lowercase hex MD5(V)))
// Deriving is slow on purpose, so it happens once per run for each parameter set.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/storage/SecureStoreParams.h"

namespace Zorvo {

class SecureCodec {
public:
    static constexpr int ITERATIONS = 1000;

    // The codec of these parameters, derived the first time they are asked for in this run.
    // Null, with an error line, when the crypto library fails.
    static std::shared_ptr<const SecureCodec> For(const SecureStoreParams& params);
    // How many derivations this run has made.
    static int DerivationCount();

    enum class Failure { None, NotBase64, NotDecryptable, DigestMismatch };
    struct Decoded {
        std::string text;
        Failure failure = Failure::None;
    };
    static const char* Describe(Failure failure);

    const std::string& keyNameSalt() const { return m_KeyNameSalt; }
    std::string PreferenceName(std::string_view key) const;
    // Nothing when the crypto library fails.
    std::optional<std::string> Encode(std::string_view value) const;
    Decoded Decode(std::string_view stored) const;

    static std::string Md5Hex(std::string_view bytes);

    struct Token {};  // only For() constructs
    explicit SecureCodec(Token) {}

private:
    bool Derive(const SecureStoreParams& params);

    std::string m_KeyNameSalt;
    std::array<uint8_t, 32> m_Key{};
    std::array<uint8_t, 16> m_Iv{};
};

}  // namespace Zorvo
