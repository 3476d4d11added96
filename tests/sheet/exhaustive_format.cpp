// Checks fixed(w, d) against the exact decimal reference for every one of the
// 2^32 float bit patterns, in the sheet's four fields, on all cores. Too slow
// for every test run, so it is a program of its own: it prints how many
// fields it compared and the mismatches it found, and exits 1 on any mismatch.

#include "reference_format.h"
#include "sheet/number_format.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Worker threads claim blocks of bit patterns from a shared atomic counter until the range is used
// up, render every float both ways and add their results to shared totals. The main thread starts
// them, joins them and only then reads the totals, so the summary and the exit code rest on
// finished work. One mutex keeps the printed reports apart.
struct Field {
    int w;
    int d;
};

// The opening message in main spells these fields out by hand, so a change here needs one there.
constexpr Field sheet_fields[] = {{8, 4}, {10, 4}, {8, 3}, {10, 3}};

constexpr std::uint64_t PATTERN_COUNT = std::uint64_t {1} << 32;
// Must divide PATTERN_COUNT, here into 4096 chunks; otherwise the last chunk would run past 2^32
// and the cast to 32 bits would wrap round to patterns already checked.
constexpr std::uint64_t CHUNK = std::uint64_t {1} << 20;
constexpr std::uint64_t MAX_REPORTED = 50;

std::atomic<std::uint64_t> next_chunk {0};
std::atomic<std::uint64_t> compared {0};
std::atomic<std::uint64_t> mismatches {0};
std::atomic<std::uint64_t> chunks_done {0};
std::mutex report_lock;

void check_chunks()
{
    for (;;) {
        // fetch_add returns the old value, so no two threads get the same chunk. At the end each
        // thread overshoots by one chunk, which 64 bits hold easily.
        const std::uint64_t first = next_chunk.fetch_add(CHUNK);
        if (first >= PATTERN_COUNT)
            return;
        std::uint64_t local_compared = 0;
        for (std::uint64_t bits = first; bits < first + CHUNK; ++bits) {
            const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            // The expansion does not depend on the field, so one serves all four.
            const reference::ExactDecimal exact = reference::exact_decimal(v);
            for (const Field& f : sheet_fields) {
                ++local_compared;
                const std::string got = fixed_field(v, f.w, f.d);
                const std::string want = reference::reference_fixed(exact, f.w, f.d);
                if (got == want)
                    continue;
                // Every mismatch is counted, but only the first 50 are printed.
                if (mismatches.fetch_add(1) < MAX_REPORTED) {
                    const std::lock_guard lock(report_lock);
                    std::printf("mismatch: bits 0x%08x (%.9g) fixed(%d, %d): got \"%s\", want \"%s\"\n",
                        static_cast<unsigned>(bits),
                        static_cast<double>(v),
                        f.w,
                        f.d,
                        got.c_str(),
                        want.c_str());
                }
            }
        }
        // Added once per chunk, which spares the threads 4 x 2^20 contended atomic updates.
        compared += local_compared;
        const std::uint64_t done = ++chunks_done;
        // 256 chunks are 2^28 patterns, so a full run prints 16 progress lines.
        if (done % 256 == 0) {
            const std::lock_guard lock(report_lock);
            std::printf("%llu of %llu bit patterns done\n",
                static_cast<unsigned long long>(done * CHUNK),
                static_cast<unsigned long long>(PATTERN_COUNT));
            std::fflush(stdout);
        }
    }
}

} // namespace

int main()
{
    // hardware_concurrency may return 0; with no workers nothing would be compared and the run
    // would still exit 0.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::printf(
        "checking fixed(8, 4), fixed(10, 4), fixed(8, 3) and fixed(10, 3) of all 2^32 floats on %u threads\n", threads);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(check_chunks);
    for (std::thread& worker : workers)
        worker.join();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("compared %llu fields (%llu bit patterns x %zu fields) in %.0f s: %llu mismatches\n",
        static_cast<unsigned long long>(compared.load()),
        static_cast<unsigned long long>(PATTERN_COUNT),
        std::size(sheet_fields),
        seconds,
        static_cast<unsigned long long>(mismatches.load()));
    return mismatches.load() == 0 ? 0 : 1;
}
