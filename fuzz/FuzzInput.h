#pragma once
// What every fuzz target shares: a quiet log (a broken input is meant to be reported, and writing each
// report to stderr would slow the run many times over), the shipped assets read once, and the stop
// for a broken promise, which libFuzzer records as a crash with its input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void QuietLog() { engine::Log::SetStderrEnabled(false); }

// The shipped asset `name`; a target without its asset cannot run at all.
inline std::string Asset(const std::string& name) {
    engine::FileText file = engine::ReadFileText(std::string(UNWIND_ASSETS_DIR) + "/" + name);
    if (!file.ok()) {
        std::fprintf(stderr, "fuzz: cannot read the asset %s: %s\n", name.c_str(), file.error.c_str());
        std::abort();
    }
    return file.text;
}

inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// A loader's result is handed out exactly when it reported no error.
template <class Result>
void RequireHonestReport(const Result& result) {
    Require(result.ok() == result.errors.empty(), "a loader hands out its result exactly when it has no error");
}

}  // namespace fuzz

// A target for a loader of the shape `Result Load(std::string_view text, const std::string& sourceName)`.
#define UNWIND_FUZZ_ASSET_LOADER(load)                                        \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
        fuzz::QuietLog();                                                     \
        return 0;                                                             \
    }                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        fuzz::RequireHonestReport(load(fuzz::Text(data, size), "fuzz.json")); \
        return 0;                                                             \
    }
