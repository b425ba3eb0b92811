#pragma once

namespace Zorvo::App {

// The version the build was configured with, e.g. "0.1.0".
const char* VersionText();

}  // namespace Zorvo::App
