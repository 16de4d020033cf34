/*
 * Turns the pose of the chosen virtual camera into the pose of the real one on each apply call:
 * pick a winner, start a blend if it changed, mix, add shake, write. Two flags carry the choice
 * between cut and blend from one call to the next, and both are cleared once a winner is found.
 */
#include "platform/camera/CameraBrain.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraShaker.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {
float smooth(float t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

SNOOZLE_REGISTER(CameraBrain);

void CameraBrain::describe(TypeBuilder<CameraBrain>& b) {
    b.field("defaultBlend", &CameraBrain::defaultBlend);
}

void CameraBrain::onEnable() {
    // After a pause the camera may have been moved by hand: come back smoothly, not with a cut.
    blendFromCamera_ = !cutNext_;
}

VirtualCamera* CameraBrain::winner() {
    VirtualCamera* best = nullptr;
    Engine::current().scene().forEach<VirtualCamera>([&](VirtualCamera& cam) {
        if (!cam.isActiveAndEnabled() || cam.managed()) return;
        if (!best || cam.priority > best->priority ||
            (cam.priority == best->priority && cam.activation() > best->activation()))
            best = &cam;
    });
    return best;
}

void CameraBrain::apply(float dt) {
    VirtualCamera* best = winner();
    // Without a winner both flags stay set, so the first camera to appear later still cuts in.
    if (!best) return;
    const Transform& t = transform();
    const Camera* cam = gameObject().getComponent<Camera>();
    const CameraState current{t.position(), t.rotation(), cam ? cam->fieldOfView : 60.0f};
    if (blendFromCamera_ || (best != live_.get() && !cutNext_)) {
        // The start pose is what the camera shows at this moment, so a change in mid-blend goes on
        // from there without a jump.
        from_ = current;
        blendLength_ = blendLeft_ = defaultBlend;
    }
    live_ = best;
    cutNext_ = blendFromCamera_ = false;
    CameraState out = best->state();
    if (blendLeft_ > 0 && blendLength_ > 0) {
        // With a length of 1 and dt 0.25, 0.75 is left, so smooth(0.25) gives about 0.16.
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        out = CameraState::blend(from_, out, smooth(1 - blendLeft_ / blendLength_));
    }
    if (auto* shaker = gameObject().getComponent<CameraShaker>()) out = shaker->apply(out);
    write(out);
}

void CameraBrain::write(const CameraState& s) {
    transform().setPositionAndRotation(s.position, s.rotation);
    if (auto* cam = gameObject().getComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

}  // namespace snoozle
