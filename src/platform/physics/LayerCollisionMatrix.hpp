#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Layers.hpp"

namespace snoozle {

/// Which pairs of object layers collide and touch triggers. Symmetric; all pairs by default.
class LayerCollisionMatrix {
  public:
    /// Every pair collides.
    LayerCollisionMatrix() { rows_.fill(~0u); }
    /// Whether objects on layers a and b interact (false for layers out of range).
    bool collides(int a, int b) const {
        if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
        return (rows_[size_t(a)] >> b) & 1u;
    }
    /// Lets layers a and b interact or not (both directions).
    void set(int a, int b, bool collide) {
        if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
        setBit(a, b, collide);
        setBit(b, a, collide);
    }
    /// The layers that layer a interacts with, as a mask.
    uint32_t row(int a) const { return a >= 0 && a < Layers::kCount ? rows_[size_t(a)] : 0u; }
    /// Back to "everything collides".
    void reset() { rows_.fill(~0u); }

  private:
    void setBit(int a, int b, bool on) {
        uint32_t bit = 1u << b;
        rows_[size_t(a)] = on ? (rows_[size_t(a)] | bit) : (rows_[size_t(a)] & ~bit);
    }
    std::array<uint32_t, Layers::kCount> rows_;
};

}  // namespace snoozle
