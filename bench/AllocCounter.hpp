#pragma once
// Counts heap allocations of the benchmark process: every form of operator new is replaced
// (bench/AllocCounter.cpp) and bumps one counter, so a benchmark can report how many
// allocations a steady frame makes.
#include <cstdint>

namespace snoozle::bench {

/// Allocations made through operator new since the process started.
uint64_t allocationCount();

/// The allocations made while it lives (or up to now).
class AllocScope {
  public:
    AllocScope() : start_(allocationCount()) {}
    /// Allocations since construction.
    uint64_t count() const { return allocationCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace snoozle::bench
