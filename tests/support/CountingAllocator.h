#pragma once
// A counting global operator new for tests that hold code to an allocation budget.
//
// Usage: link the `counting_allocator` object library into the test binary (it replaces every form of
// the global operator new and delete, the nothrow, array and aligned ones too, so the binary also
// runs under AddressSanitizer), then
//
//   ASSERT_TRUE(test_support::AllocationCounter::IsLive());
//   test_support::CountedAllocations counted;   // counts from here to its end of scope
//   ... the frames under test ...
//   counted.Stop();
//   EXPECT_EQ(counted.count(), 0) << counted.Describe();
//
// Policy: only allocations of the thread that switched counting on, and only while it is on; the
// first few come with a backtrace so a failure names where they were made. Freeing is not counted.
// Thread: the switch and the count are per thread; allocating from any thread is safe.
#include <string>

namespace test_support {

class AllocationCounter {
public:
    // Loads the unwinder once (its first use allocates), so Begin can be called right away.
    static void Prime();
    static void Reset();
    static void Begin();
    static void End();
    static long count();
    // Size and call stack of the first allocations counted since Reset (addresses resolve with
    // addr2line -f -C -e <test binary>).
    static std::string Describe();
    // Whether this counter is the binary's operator new (one allocation made under it is seen).
    static bool IsLive();
};

// Counting from zero until Stop or the end of the object's life.
class CountedAllocations {
public:
    CountedAllocations() {
        AllocationCounter::Prime();
        AllocationCounter::Reset();
        AllocationCounter::Begin();
    }
    ~CountedAllocations() { Stop(); }
    void Stop() { AllocationCounter::End(); }
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;

    long count() const { return AllocationCounter::count(); }
    std::string Describe() const { return AllocationCounter::Describe(); }
};

}  // namespace test_support
