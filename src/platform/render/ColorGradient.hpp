#pragma once
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// Colour keys over a particle's life (t from 0 at birth to 1 at death), blended linearly and
/// held flat before the first and after the last key. No keys: white.
class ColorGradient {
  public:
    struct Key {
        float t;
        Vec4 color;
    };

    ColorGradient() = default;
    /// Keys in any order.
    ColorGradient(std::vector<Key> keys);
    /// The colour at t.
    Vec4 evaluate(float t) const;
    /// Whether there are no keys (evaluate gives white).
    bool empty() const { return keys_.empty(); }
    /// The keys sorted by t.
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

/// A gradient reads from [[t, r, g, b, a], ...].
template <>
struct FieldCodec<ColorGradient> {
    static void copy(ColorGradient& dst, const ColorGradient& src, const HandleRemap&) {
        dst = src;
    }
    static bool read(ColorGradient& dst, const nlohmann::json& j, FieldContext&);
    static nlohmann::json write(const ColorGradient& src, const FieldContext&);
};

}  // namespace snoozle
