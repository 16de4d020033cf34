#pragma once
#include <cstdint>

namespace snoozle {

/// A set of the 32 layers, for queries and filters. Scene files give a list of layer names
/// (or numbers), or one number (-1 for every layer).
struct LayerMask {
    uint32_t bits = 0;

    /// Every layer.
    static LayerMask all() { return {0xffffffffu}; }
    /// Whether the layer is in the set.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace snoozle
