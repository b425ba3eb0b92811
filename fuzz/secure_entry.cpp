// The protected-entry decoder on stored values as a damaged store may hold them: any text, and any
// bytes that are whole Base64 (so the decryption and the digest check run too). Every value the codec
// encodes must decode to itself.
#include "FuzzInput.h"
#include "core/data/storage/Base64.h"
#include "core/data/storage/SecureCodec.h"
#include "core/data/storage/SecureStoreParams.h"

namespace {

std::shared_ptr<const Zorvo::SecureCodec> g_codec;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    auto params = Zorvo::SecureStoreParams::FromText(fuzz::Asset(Zorvo::SecureStoreParams::FILE_NAME), "fuzz");
    fuzz::Require(params.has_value(), "the shipped store parameters load");
    g_codec = Zorvo::SecureCodec::For(*params);
    fuzz::Require(g_codec != nullptr, "the codec derives its key");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    g_codec->Decode(input);
    g_codec->Decode(Zorvo::Base64::Encode(input));

    std::optional<std::string> stored = g_codec->Encode(input);
    fuzz::Require(stored.has_value(), "every value encodes");
    Zorvo::SecureCodec::Decoded back = g_codec->Decode(*stored);
    fuzz::Require(back.failure == Zorvo::SecureCodec::Failure::None && back.text == input,
                  "an encoded value decodes to itself");
    return 0;
}
