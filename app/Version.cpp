/*
 * Returns the UNWIND_VERSION macro, which the build has to define as text.
 */
#include "app/Version.h"

namespace Zorvo::App {

const char* VersionText() { return UNWIND_VERSION; }

}  // namespace Zorvo::App
