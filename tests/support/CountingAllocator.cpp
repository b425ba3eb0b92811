/*
 * Replaces the global operator new and delete so that what a thread allocates between Begin and
 * End is counted, the first few with size and call stack. The new forms go through Allocate or
 * AllocateAligned, which call Count before they take memory; the delete forms all end in free.
 * Switch, count and traces are thread_local, so no lock is needed. Call Describe after End,
 * because the strings it builds would otherwise be counted too.
 */
#include "tests/support/CountingAllocator.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr int TRACE_DEPTH = 24;
constexpr int MAX_TRACES = 8;

struct Trace {
    size_t size;
    int depth;
    void* frames[TRACE_DEPTH];
};

thread_local bool t_counting = false;
thread_local long t_count = 0;
thread_local int t_traceCount = 0;
// Fixed storage, so recording a trace needs no heap memory of its own.
thread_local Trace t_traces[MAX_TRACES];

void Count(size_t size) {
    if (!t_counting) return;
    t_counting = false;  // the unwinder must not count itself
    ++t_count;
    // Past the limit only the count grows: after 10 allocations t_count is 10 and t_traceCount is
    // 8.
    if (t_traceCount < MAX_TRACES) {
        Trace& t = t_traces[t_traceCount++];
        t.size = size;
        t.depth = backtrace(t.frames, TRACE_DEPTH);
    }
    t_counting = true;
}

void* Allocate(size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    Count(size);
    void* p = nullptr;
    // posix_memalign refuses alignments below the size of a pointer: with 8-byte pointers, a
    // request for 4 is raised to 8.
    const size_t a = std::max(static_cast<size_t>(align), sizeof(void*));
    if (posix_memalign(&p, a, size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}

// Turns the exception of the throwing path into the null that nothrow callers expect. Count has
// run by then, so a failed attempt is counted as well.
template <class Fn>
void* NoThrow(Fn allocate) noexcept {
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace test_support {

void AllocationCounter::Prime() {
    void* frames[4];
    backtrace(frames, 4);
}

// Leaves the switch alone. Old traces stay in the array but are out of reach, and later ones
// overwrite them.
void AllocationCounter::Reset() {
    t_count = 0;
    t_traceCount = 0;
}

void AllocationCounter::Begin() { t_counting = true; }
void AllocationCounter::End() { t_counting = false; }
long AllocationCounter::count() { return t_count; }

std::string AllocationCounter::Describe() {
    std::string text;
    for (int i = 0; i < t_traceCount; ++i) {
        const Trace& t = t_traces[i];
        text += "allocation of " + std::to_string(t.size) + " bytes:\n";
        char** names = backtrace_symbols(t.frames, t.depth);
        // Frame 0 is the place in Count that called backtrace, so the listing starts at its
        // caller. names is null if the symbols could not be allocated.
        for (int f = 1; f < t.depth; ++f) text += std::string("  ") + (names ? names[f] : "?") + "\n";
        // The strings share one block with the array, so a single free releases them all.
        std::free(names);
    }
    return text;
}

bool AllocationCounter::IsLive() {
    const bool wasCounting = t_counting;
    const long count = t_count;
    const int traces = t_traceCount;
    t_counting = true;
    // A direct call: a new-expression whose result is unused may be left out by the compiler.
    void* volatile p = ::operator new(1);
    t_counting = wasCounting;
    // Compared with the earlier count, so the check also works in the middle of a measurement.
    const bool seen = t_count == count + 1;
    t_count = count;
    // Gives back the slot the probe may have used: with 3 traces before, the next real one goes to
    // index 3 again.
    t_traceCount = traces;
    ::operator delete(p);
    return seen;
}

}  // namespace test_support

// Every replaceable form, so nothing allocated here is freed by another allocator (and the reverse).
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new(size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow([size, align] { return AllocateAligned(size, align); });
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow([size, align] { return AllocateAligned(size, align); });
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory from posix_memalign is released with plain free, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
