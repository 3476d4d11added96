// The sanitizer build catches what it is there to catch. Were the flags lost
// on the way, the whole suite would pass under it and prove nothing.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

int read_past_the_end(int n)
{
    auto block = std::make_unique<int[]>(static_cast<std::size_t>(n));
    volatile int* p = block.get();
    return p[n];
}

int add(int a, int b)
{
    return a + b;
}

} // namespace

TEST(SanitizerBuild, AReadPastAHeapBlockStopsTheProgram)
{
    EXPECT_DEATH(read_past_the_end(4), "AddressSanitizer: heap-buffer-overflow");
}

TEST(SanitizerBuild, SignedOverflowStopsTheProgram)
{
    volatile int big = INT_MAX;
    EXPECT_DEATH(add(big, 1), "runtime error: signed integer overflow");
}
