/*
 * Turns horizontal swipes into camera travel between garden environments. Each frame the pointer
 * state feeds a drag, which either passes the switch distance and starts a tween to a neighbour or
 * ends in a snap back on release. inTransition is the shared lock: while a tween runs, drags and
 * snaps are ignored, and the tween's completion stores the new index, frees the lock and tells the
 * garden port.
 */
#include "character/GardenCameraMove.hpp"

#include <cmath>
#include <string>

#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/ports/GardenPort.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

SNOOZLE_REGISTER(GardenCameraMove);

void GardenCameraMove::describe(TypeBuilder<GardenCameraMove>& b) {
    using C = GardenCameraMove;
    b.field("gameCamera", &C::gameCamera)
        .field("totalDecorationEnvironment", &C::totalDecorationEnvironment)
        .field("cameraMovementSensitivity", &C::cameraMovementSensitivity);
}

bool GardenCameraMove::inGarden() const {
    const SceneSystem* system = scene().findFirst<SceneSystem>();
    return system && system->sceneTypes == SceneTypes::Garden;
}

void GardenCameraMove::onStart() {
    if (!inGarden()) return;
    Progress::current().setEnvironmentUnlocked(EnvironmentType::Garden, true);
    startRoutine(WaitAndSetupGardenCamera(this));
}

Routine GardenCameraMove::WaitAndSetupGardenCamera(GardenCameraMove* self) {
    co_await EndOfFrame{};
    const bool garden =
        Progress::current().currentEnvironment() == memberName(EnvironmentType::Garden);
    // Any stored environment other than the garden gives index 1, so the camera then starts at 175
    // along forward.
    self->activeEnvironmentIndex = garden ? 0 : 1;
    if (self->gameCamera)
        self->gameCamera->setPosition(math::kForward * kEnvironmentSpacing *
                                      float(self->activeEnvironmentIndex));
    self->placed_ = true;
    Log::write("Current Environment " + std::to_string(self->activeEnvironmentIndex));
}

void GardenCameraMove::onAfterFrame() {
    if (inGarden()) DecorationCameraSetup();
}

void GardenCameraMove::DecorationCameraSetup() {
    const Pointer& pointer = InputSystem::current().pointer();
    if (pointer.wentDown()) {
        dragging_ = true;
        firstMousePositon = Vec3(pointer.position(), 0);
        initialEnvironmentPositionZ = gameCamera ? gameCamera->position().z : 0;
    }
    // A finger already down when the scene opens is ignored until a new press sets the start
    // point.
    if (!dragging_) return;
    if (pointer.isDown()) fingerHeld(pointer.position(), pointer.delta());
    if (pointer.wentUp()) {
        fingerUp(pointer.position());
        dragging_ = false;
    }
}

// The drag axis is the finger's horizontal move this frame, kAxisPerPixel units a pixel.
void GardenCameraMove::fingerHeld(Vec2 finger, Vec2 delta) {
    currentMousePosition = Vec3(finger, 0);
    // A 10 pixel move in a 0.02 s frame at sensitivity 20 gives 10 x 0.1 x 0.02 x 20 = 0.4 units.
    camPosX = delta.x * kAxisPerPixel * Time::deltaTime() * cameraMovementSensitivity;
    const float moved = currentMousePosition.x - firstMousePositon.x;
    if (std::abs(moved) <= kDragPixels || inTransition || !gameCamera) return;
    // Subtracting makes a leftward swipe (negative step) push the camera forward, towards the
    // higher index.
    gameCamera->setPosition(gameCamera->position() - gameCamera->forward() * camPosX);
    if (moved < -kSwitchPixels && activeEnvironmentIndex < totalDecorationEnvironment - 1)
        ToNextGarden(activeEnvironmentIndex, activeEnvironmentIndex + 1, 1, kMoveSeconds, false);
    else if (moved > kSwitchPixels && activeEnvironmentIndex > 0)
        ToNextGarden(activeEnvironmentIndex, activeEnvironmentIndex - 1, -1, kMoveSeconds, false);
}

void GardenCameraMove::fingerUp(Vec2 finger) {
    // When the held step has just started a move to a neighbour, inTransition keeps this release
    // from replacing it with a snap back.
    if (std::abs(finger.x - firstMousePositon.x) > kSnapPixels && !inTransition)
        ToNextGarden(activeEnvironmentIndex, activeEnvironmentIndex, 1, kSnapSeconds, true);
}

void GardenCameraMove::ToNextGarden(int /*gardenIndex*/, int targetGardenIndex, int direction,
                                    float moveDuration, bool shortTransition) {
    // Leaves before the flags are set: without a camera no tween would run to clear inTransition.
    if (!gameCamera) return;
    fromDecorationTransition = true;
    inTransition = true;
    if (!shortTransition) GardenPort::get().DecorationUITransition(false);
    // Ends an earlier tween on the camera first, so that two do not write its z at once.
    tween::kill(*gameCamera);
    // Going from 0 to 1 with direction 1 gives z 175; target 0 gives z 0 whatever the direction.
    const float z = float(direction) * float(targetGardenIndex) * kEnvironmentSpacing;
    // The tween can outlive this component, so the callback tests the reference before using it.
    Ref<GardenCameraMove> self(this);
    tween::moveZTo(*gameCamera, z, moveDuration).onComplete([self, targetGardenIndex] {
        if (self) self->arrive(targetGardenIndex);
    });
}

// Runs after snaps too, where the index stays the same and the port is simply told it again.
void GardenCameraMove::arrive(int targetGardenIndex) {
    activeEnvironmentIndex = targetGardenIndex;
    inTransition = false;
    GardenPort::get().SetDecorPositionsAndDelegates(targetGardenIndex);
    GardenPort::get().SetDecorationUI(targetGardenIndex);
    Log::write("Decoration Index = " + std::to_string(targetGardenIndex));
    startRoutine(ClearTransitionLater(this));
}

Routine GardenCameraMove::ClearTransitionLater(GardenCameraMove* self) {
    co_await WaitSeconds{kSettleSeconds};
    self->fromDecorationTransition = false;
}

}  // namespace snoozle
