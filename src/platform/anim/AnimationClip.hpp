#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Math.hpp"

namespace snoozle {

/// Which local transform value a curve drives.
enum class AnimatedProperty { Position, Rotation, Scale };

/// Keyframes of one transform value of one object below the animator (by path; "" is the
/// animator's own object). Rotations are stored as quaternions (x, y, z, w).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Rotation;
    std::vector<float> times;  ///< ascending seconds
    std::vector<Vec4> values;  ///< one per time

    /// The value at time t, held flat before the first and after the last key.
    Vec4 sample(float t) const;
};

/// A named moment of a clip; crossing it calls the named operation on the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// A keyframed pose animation.
class AnimationClip {
  public:
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    /// Reads a clip; throws AnimationError naming the JSON path of a bad value.
    static AnimationClip fromJson(const nlohmann::json& j, const std::string& where);
};

}  // namespace snoozle
