/*
 * Connects game events to the level's camera rig. Creation finds the rig and its animator and then
 * subscribes four handlers, each of which sends one fixed trigger name through SetCameraTrigger.
 * The subscribed_ flag pairs adding with removing, so enable and disable can repeat without
 * doubling a handler.
 */
#include "character/CameraManager.hpp"

#include "core/EventManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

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
    // A rig assigned in the scene wins; the search runs only when the field is empty, and may
    // still find nothing.
    if (!stateDrivenCamera)
        if (auto* rig = scene().findFirst<StateDrivenCamera>())
            stateDrivenCamera = &rig->gameObject();
    // Looked up once here, so replacing stateDrivenCamera later leaves this reference on the old
    // rig's animator.
    _cameraAnimator = stateDrivenCamera ? stateDrivenCamera->getComponent<Animator>() : nullptr;
    subscribe();
}

void CameraManager::onEnable() {
    subscribe();
}

void CameraManager::subscribe() {
    // Both onCreate and onEnable come through here, so without this check a handler could be
    // registered twice and fire its trigger twice per event.
    if (subscribed_) return;
    subscribed_ = true;
    EventManager::OnWin.add<&CameraManager::ZoomCam>(this);
    EventManager::OnEndLevel.add<&CameraManager::EndGameCam>(this);
    EventManager::OnGame.add<&CameraManager::OnGameCam>(this);
    EventManager::OnJail.add<&CameraManager::JailCam>(this);
}

// Must mirror subscribe() pair for pair: a handler added there but not removed here would stay
// registered after the disable. Clearing the flag is what lets the next onEnable add them again.
void CameraManager::onDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::OnWin.remove<&CameraManager::ZoomCam>(this);
    EventManager::OnEndLevel.remove<&CameraManager::EndGameCam>(this);
    EventManager::OnGame.remove<&CameraManager::OnGameCam>(this);
    EventManager::OnJail.remove<&CameraManager::JailCam>(this);
}

void CameraManager::SetCameraTrigger(std::string_view trigger) {
    if (trigger.empty() || !stateDrivenCamera) return;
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

}  // namespace snoozle
