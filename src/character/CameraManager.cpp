/*
 * Turns game events into named triggers for the level's camera rig. onCreate() finds the rig and
 * its Animator, then subscribes; each event handler passes a fixed trigger name to
 * SetCameraTrigger(), where the static Trigger() also ends up. Subscriptions follow the enabled
 * state: onDisable() drops them and onEnable() puts them back. Garden swipes take a separate path,
 * straight to the GardenCameraMove on the same object.
 */
#include "character/CameraManager.hpp"

#include <string>

#include "character/GardenCameraMove.hpp"
#include "core/EventManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {

SNOOZLE_REGISTER(CameraManager);

void CameraManager::describe(TypeBuilder<CameraManager>& b) {
    using C = CameraManager;
    b.field("stateDrivenCamera", &C::stateDrivenCamera)
        .method("SetCameraTrigger", &C::SetCameraTrigger)
        .method("OnGameCam", &C::OnGameCam)
        .method("ZoomCam", &C::ZoomCam)
        .method("EndGameCam", &C::EndGameCam)
        .method("JailCam", &C::JailCam);
}

void CameraManager::onCreate() {
    claimInstance(this);
    // A rig set in the scene wins over the search. If neither gives one, the reference stays null
    // and SetCameraTrigger() does nothing.
    if (!stateDrivenCamera)
        if (auto* rig = scene().findFirst<StateDrivenCamera>())
            stateDrivenCamera = &rig->gameObject();
    _cameraAnimator = stateDrivenCamera ? stateDrivenCamera->getComponent<Animator>() : nullptr;
    subscribe();
}

void CameraManager::onEnable() {
    subscribe();
}

void CameraManager::subscribe() {
    // Both onCreate() and onEnable() come here, so a filled list means the handlers are already in
    // place; adding them again would fire each trigger twice per event.
    if (!subscriptions_.empty()) return;
    subscriptions_.add<&CameraManager::ZoomCam>(EventManager::OnWin, this);
    subscriptions_.add<&CameraManager::EndGameCam>(EventManager::OnEndLevel, this);
    subscriptions_.add<&CameraManager::OnGameCam>(EventManager::OnGame, this);
    subscriptions_.add<&CameraManager::JailCam>(EventManager::OnJail, this);
}

void CameraManager::onDisable() {
    subscriptions_.dropAll();
}

void CameraManager::SetCameraTrigger(std::string_view trigger) {
    // Leaves before the trace post, so a trigger is posted only when there is a rig object to
    // receive it.
    if (trigger.empty() || !stateDrivenCamera) return;
    // Posted first, so that a run shows which view was asked for before what the event does next.
    EventTrace::post("CameraManager.trigger " + std::string(trigger));
    // The rig's StateDrivenCamera hands triggers to an Animator beside it when there is one.
    if (auto* rig = stateDrivenCamera->getComponent<StateDrivenCamera>())
        rig->trigger(trigger);
    else if (_cameraAnimator)
        _cameraAnimator->setTrigger(trigger);
}

void CameraManager::Trigger(std::string_view trigger) {
    if (CameraManager* manager = instance.get()) manager->SetCameraTrigger(trigger);
}

void CameraManager::OnGameCam() {
    SetCameraTrigger("OnGameCamera_AnimationTrigger");
}
void CameraManager::ZoomCam() {
    SetCameraTrigger("ZoomCamera_AnimationTrigger");
}
void CameraManager::EndGameCam() {
    SetCameraTrigger("EndGameCamera_AnimationTrigger");
}
void CameraManager::JailCam() {
    SetCameraTrigger("JailCamera_AnimationTrigger");
}

// The garden block: the swipe camera is a component of its own beside this manager.

GardenCameraMove* CameraManager::gardenMove() const {
    return gameObject().getComponent<GardenCameraMove>();
}
void CameraManager::ToNextGarden(int gardenIndex, int targetGardenIndex, int direction,
                                 float moveDuration, bool shortTransition) {
    if (GardenCameraMove* move = gardenMove())
        move->ToNextGarden(gardenIndex, targetGardenIndex, direction, moveDuration,
                           shortTransition);
}

}  // namespace snoozle
