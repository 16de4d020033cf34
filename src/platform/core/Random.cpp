#include "platform/core/Random.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace snoozle {
namespace {

constexpr double kLargestOutput = 4294967295.0;

std::uint32_t startSeed() {
    try {
        return std::random_device{}();
    } catch (...) {
        // Some sandboxes have no entropy source; a fixed start beats failing.
        return std::mt19937::default_seed;
    }
}

std::mt19937& generator() {
    static std::mt19937 engine(startSeed());
    return engine;
}

std::uint32_t nextBits() {
    return static_cast<std::uint32_t>(generator()());
}

// Multiply-and-reject: unbiased and integer-only, so every machine maps alike.
std::uint32_t below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{nextBits()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{nextBits()} * span;
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

void Random::seed(std::uint32_t seed) {
    generator().seed(seed);
}

float Random::unitFromBits(std::uint32_t bits) {
    return static_cast<float>(bits / kLargestOutput);
}

float Random::rangeFromBits(std::uint32_t bits, float min, float max) {
    const double t = bits / kLargestOutput;
    // The two-sided blend lands exactly on both ends; doubles keep wide ranges from overflowing.
    const double blended = double{min} * (1.0 - t) + double{max} * t;
    return std::clamp(static_cast<float>(blended), std::min(min, max), std::max(min, max));
}

float Random::range(float min, float max) {
    return rangeFromBits(nextBits(), min, max);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{max} - min);
    return static_cast<int>(std::int64_t{min} + below(span));
}

float Random::value() {
    return unitFromBits(nextBits());
}

Vec3 Random::insideUnitSphere() {
    // Rejection keeps to exact arithmetic (no sin/cos), which differs between maths libraries.
    for (;;) {
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const float z = range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return Vec3(x, y, z);
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points near the centre have too little precision left to give a fair direction.
        if (lengthSquared > 1e-4f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace snoozle
