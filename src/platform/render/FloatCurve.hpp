#pragma once
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// A multiplier over a particle's life (t from 0 to 1): keys blended linearly, held flat
/// outside them. No keys: 1.
class FloatCurve {
  public:
    struct Key {
        float t;
        float value;
    };

    FloatCurve() = default;
    /// Keys in any order.
    FloatCurve(std::vector<Key> keys);
    /// The value at t.
    float evaluate(float t) const;
    /// Whether there are no keys (evaluate gives 1).
    bool empty() const { return keys_.empty(); }
    /// The keys sorted by t.
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

/// A curve reads from [[t, value], ...].
template <>
struct FieldCodec<FloatCurve> {
    static void copy(FloatCurve& dst, const FloatCurve& src, const HandleRemap&) { dst = src; }
    static bool read(FloatCurve& dst, const nlohmann::json& j, FieldContext&);
    static nlohmann::json write(const FloatCurve& src, const FieldContext&);
};

}  // namespace snoozle
