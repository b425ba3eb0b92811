#pragma once
// The game's shipped content as tests read it.
#include <gtest/gtest.h>

#include <string>

#include "core/data/storage/SecureStoreParams.h"

namespace support {

inline std::string AssetPath(const std::string& name) { return std::string(UNWIND_ASSETS_DIR) + "/" + name; }

// The protected-store parameters the game ships with; a test fails when they do not load.
inline Zorvo::SecureStoreParams ShippedParams() {
    auto p = Zorvo::SecureStoreParams::LoadFile(AssetPath(Zorvo::SecureStoreParams::FILE_NAME));
    EXPECT_TRUE(p.has_value());
    return p.value_or(Zorvo::SecureStoreParams{});
}

}  // namespace support
