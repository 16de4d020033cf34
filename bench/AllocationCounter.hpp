#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

namespace snoozle::bench {

/// Heap allocations made by the whole bench program so far: every operator new, and every
/// allocation Bullet makes through its own aligned allocator.
uint64_t allocationCount();
/// The share of allocationCount() that Bullet made.
uint64_t bulletAllocationCount();

/// Counts the allocations made between its construction and allocationsSince().
class AllocationWindow {
  public:
    AllocationWindow() : start_(allocationCount()), bulletStart_(bulletAllocationCount()) {}
    /// Allocations since the window opened.
    uint64_t allocationsSince() const { return allocationCount() - start_; }
    /// Bullet's allocations since the window opened.
    uint64_t bulletAllocationsSince() const { return bulletAllocationCount() - bulletStart_; }

  private:
    uint64_t start_;
    uint64_t bulletStart_;
};

/// Reports the window's allocations per iteration as the counters "allocs" (all of them) and
/// "bullet_allocs" (Bullet's share).
inline void reportAllocations(benchmark::State& state, const AllocationWindow& window) {
    using benchmark::Counter;
    state.counters["allocs"] = Counter(double(window.allocationsSince()), Counter::kAvgIterations);
    state.counters["bullet_allocs"] =
        Counter(double(window.bulletAllocationsSince()), Counter::kAvgIterations);
}

}  // namespace snoozle::bench
