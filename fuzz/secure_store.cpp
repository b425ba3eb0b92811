// The protected store's parameter loader on any text: what it hands out is well formed.
#include "FuzzInput.h"
#include "core/data/storage/SecureStoreParams.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<Zorvo::SecureStoreParams> params = Zorvo::SecureStoreParams::FromText(fuzz::Text(data, size), "fuzz");
    if (params) {
        fuzz::Require(params->keyPassPhrase.size() == 32 && params->valuePassPhrase.size() == 32,
                      "the pass phrases handed out are 32 characters");
    }
    return 0;
}
