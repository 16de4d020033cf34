/*
 * Mixes two camera states; t is used as given, so callers must keep it within 0 to 1.
 */
#include "platform/camera/CameraState.hpp"

namespace snoozle {

CameraState CameraState::blend(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), math::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace snoozle
