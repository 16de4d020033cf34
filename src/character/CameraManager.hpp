#pragma once
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Subscriptions.hpp"

namespace snoozle {

class Animator;
class GameObject;
class GardenCameraMove;

/// The link from the game to the level's camera state machine: the object named by
/// `stateDrivenCamera` (the scene's "CameraRig") picks its live virtual camera from trigger
/// names, through the Animator on it when it has one, else through its StateDrivenCamera's
/// own transitions. It also turns the game events into the standard camera triggers: it
/// subscribes at creation, before any start-time listener, so on a win the zoom is chosen
/// before the win screen opens.
class CameraManager : public Component, public ManagerSingleton<CameraManager> {
    SNOOZLE_COMPONENT(CameraManager, Component)
  public:
    Ref<GameObject> stateDrivenCamera;  ///< scene; the scene's first camera rig when left empty
    Ref<Animator> _cameraAnimator;      ///< the animator on stateDrivenCamera, if any

    /// Scene fields and the operations callable by name.
    static void describe(TypeBuilder<CameraManager>& b);
    /// Claims the instance, takes the rig's animator and subscribes the camera events.
    void onCreate() override;
    /// Subscribes again after a disable.
    void onEnable() override;
    /// Removes the event handlers (the event slots outlive the scene).
    void onDisable() override;

    /// Fires a trigger on the camera state machine and posts "CameraManager.trigger <name>";
    /// an empty name fires nothing.
    void SetCameraTrigger(std::string_view trigger);
    /// Fires a trigger on the current manager's camera; nothing when there is no manager.
    static void Trigger(std::string_view trigger);

    /// OnGame: the game view.
    void OnGameCam();
    /// OnWin: the zoom at a win.
    void ZoomCam();
    /// OnEndLevel: the end-of-level view.
    void EndGameCam();
    /// OnJail: the jail view.
    void JailCam();

  private:
    void subscribe();
    Subscriptions subscriptions_;

    // The garden scene's swipe between environments lives in the GardenCameraMove beside
    // this manager (docs/garden.md); these forward to it.
  public:
    /// The garden camera on this manager's object, or nullptr (a level has none).
    GardenCameraMove* gardenMove() const;
    /// GardenCameraMove::ToNextGarden; nothing without a garden camera.
    void ToNextGarden(int gardenIndex, int targetGardenIndex, int direction, float moveDuration,
                      bool shortTransition);
};

}  // namespace snoozle
