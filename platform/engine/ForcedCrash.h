#pragma once
// The engine's forced crashes, for trying out crash reporting from a developer tool.
//
//   ForcedCrashReport r = ForceCrashInCopy(ForcedCrashCategory::AccessViolation);
//   Log::Error(r.description);   // "a copy of the game crashed as asked: signal 11 (Segmentation fault)"
//
// Policy: on the desktop the crash happens for real, in a copy of this process (fork), so the system
// sees a program die of the signal the kind stands for, and handles it as any crash (core file, crash
// handler, as it is set up), while the game itself goes on. The copy only crashes: it runs nothing of
// the game, flushes nothing and writes nothing but one line to stderr. The call waits for the copy.
// Failure: a copy that cannot be made, or that does not end by the expected signal, is said so in
// the report (crashed false). Thread: main thread; blocks for as long as the copy takes to die.
#include <span>
#include <string>

namespace engine {

enum class ForcedCrashCategory { AccessViolation, FatalError, Abort, PureVirtualFunction };

std::span<const ForcedCrashCategory> ForcedCrashCategories();
const char* ForcedCrashName(ForcedCrashCategory category);

struct ForcedCrashReport {
    bool crashed = false;
    int signal = 0;
    std::string description;
};

ForcedCrashReport ForceCrashInCopy(ForcedCrashCategory category);

}  // namespace engine
