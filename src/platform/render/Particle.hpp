#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// One live particle, in its system's simulation space (the emitter's local space or world).
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Vec4 startColor{1};
    Vec4 color{1};  ///< start colour x colour over life, for drawing
    float startSize = 1;
    float size = 1;  ///< start size x size over life, for drawing
    float age = 0;
    float lifetime = 1;
};

}  // namespace snoozle
