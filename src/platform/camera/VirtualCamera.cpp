/*
 * Moves a camera pose towards its follow and look-at targets and keeps it in the object's own
 * transform, from which the pose is read back. Enabling stamps the camera from a counter shared by
 * all cameras and arms a snap, so the next update lands on the targets undamped.
 */
#include "platform/camera/VirtualCamera.hpp"

#include <cmath>

#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {
uint64_t gActivations = 0;

// Share of the remaining gap closed in dt for a damping time (exponential, frame-rate free).
float dampShare(float damping, float dt) {
    // With damping 0.5 and dt 0.5 the share is 1 - e^-1, about 0.63; two steps of 0.25 leave the
    // same gap. Zero damping must branch off before the division.
    return damping <= 0 ? 1.0f : 1.0f - std::exp(-dt / damping);
}
}  // namespace

SNOOZLE_REGISTER(VirtualCamera);

void VirtualCamera::describe(TypeBuilder<VirtualCamera>& b) {
    b.field("priority", &VirtualCamera::priority)
        .field("follow", &VirtualCamera::follow)
        .field("lookAt", &VirtualCamera::lookAt)
        .field("followOffset", &VirtualCamera::followOffset)
        .field("followDamping", &VirtualCamera::followDamping)
        .field("lookAtDamping", &VirtualCamera::lookAtDamping)
        .field("fieldOfView", &VirtualCamera::fieldOfView);
}

void VirtualCamera::onEnable() {
    activation_ = ++gActivations;
    snap_ = true;
}

void VirtualCamera::updateState(float dt) {
    Transform& t = transform();
    if (Transform* target = follow.get()) {
        const Vec3 goal = target->position() + followOffset;
        const float share = snap_ ? 1.0f : dampShare(followDamping, dt);
        t.setPosition(glm::mix(t.position(), goal, share));
    }
    // Turning comes after moving because the direction starts from the position just written.
    if (Transform* target = lookAt.get()) {
        const Vec3 dir = target->position() - t.position();
        // A target at the camera's own position gives no direction, so the old rotation stays.
        if (glm::length(dir) > math::kEpsilon) {
            const float share = snap_ ? 1.0f : dampShare(lookAtDamping, dt);
            t.setRotation(math::slerp(t.rotation(), math::lookRotation(dir), share));
        }
    }
    snap_ = false;
}

CameraState VirtualCamera::state() const {
    return {transform().position(), transform().rotation(), fieldOfView};
}

bool VirtualCamera::managed() const {
    const Transform* parent = transform().parent();
    return parent && parent->gameObject().getComponent<StateDrivenCamera>() != nullptr;
}

}  // namespace snoozle
