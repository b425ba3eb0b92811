#pragma once
// Where the start of one outside SDK stands.
namespace Zorvo {

enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

}  // namespace Zorvo
