#pragma once
#include <cstdint>

#include "platform/math/Math.hpp"

namespace snoozle {

/// The engine's one seedable random source, shared by the whole process. A seed gives the same
/// sequence on every machine, because raw bits are mapped to values here rather than by the
/// standard library's distributions. Until seed() is called the seed is unpredictable.
/// Not thread-safe: draw from one thread.
class Random {
  public:
    /// Restarts the sequence from seed.
    static void seed(std::uint32_t seed);
    /// A float in [min, max], both ends included; also when min > max.
    static float range(float min, float max);
    /// An integer in [min, max), or min when max <= min.
    static int range(int min, int max);
    /// A float in [0, 1], both ends included.
    static float value();
    /// A point uniformly spread inside the unit sphere (its surface included).
    static Vec3 insideUnitSphere();
    /// A point uniformly spread on the unit sphere.
    static Vec3 onUnitSphere();

    /// Maps one raw generator output onto [0, 1]: 0 gives 0, the largest output gives 1.
    static float unitFromBits(std::uint32_t bits);
    /// Maps one raw generator output onto [min, max] exactly as range(float, float) does.
    static float rangeFromBits(std::uint32_t bits, float min, float max);
};

}  // namespace snoozle
