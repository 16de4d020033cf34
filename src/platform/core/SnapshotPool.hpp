#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace snoozle {

/// Reusable buffers for loops that walk a snapshot of a list, so that what they call may change
/// the list. Each loop leases a buffer for its lifetime; nested loops get buffers of their own,
/// and once the buffers have grown a steady loop allocates nothing.
template <class T>
class SnapshotPool {
  public:
    /// One leased buffer, cleared, returned to the pool when the lease ends.
    class Lease {
      public:
        explicit Lease(SnapshotPool& pool) : pool_(pool), list_(pool.take()) {}
        ~Lease() { --pool_.inUse_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        /// The buffer, empty when leased.
        std::vector<T>& list() { return list_; }

      private:
        SnapshotPool& pool_;
        std::vector<T>& list_;
    };

    /// Leases a cleared buffer.
    Lease lease() { return Lease(*this); }

  private:
    std::vector<T>& take() {
        // Buffers sit behind pointers, so a deeper lease growing the pool moves none in use.
        if (inUse_ == buffers_.size()) buffers_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *buffers_[inUse_++];
        list.clear();
        return list;
    }

    std::vector<std::unique_ptr<std::vector<T>>> buffers_;
    size_t inUse_ = 0;
};

}  // namespace snoozle
