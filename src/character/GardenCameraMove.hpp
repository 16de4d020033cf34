#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Transform;

/// The garden scene's camera: horizontal swipes drag it along z and move it between the
/// decoration environments, which stand kEnvironmentSpacing apart (garden at z 0, beach at
/// z 175). A drag follows the finger once it is past kDragPixels; past kSwitchPixels it moves
/// to the neighbour; a release after more than kSnapPixels snaps back to the environment in
/// view. It sits beside the scene's CameraManager, which forwards to it (docs/garden.md).
class GardenCameraMove : public Component {
    SNOOZLE_COMPONENT(GardenCameraMove, Component)
  public:
    Ref<Transform> gameCamera;             ///< the rig moved between environments
    int totalDecorationEnvironment = 2;    ///< number of environments
    float cameraMovementSensitivity = 20;  ///< drag speed factor (see dragAxis)

    int activeEnvironmentIndex = 0;         ///< the environment in view (0 garden, 1 beach)
    Vec3 firstMousePositon{};               ///< where the finger went down (pixels)
    Vec3 currentMousePosition{};            ///< where the finger is (pixels)
    float initialEnvironmentPositionZ = 0;  ///< the camera's z at the touch
    float camPosX = 0;                      ///< this frame's drag step
    bool inTransition = false;              ///< a move between environments runs
    bool fromDecorationTransition = false;  ///< a move ran; cleared kSettleSeconds after it

    static constexpr float kEnvironmentSpacing = 175;  ///< world units between environments
    static constexpr float kDragPixels = 90;           ///< past this the camera follows the finger
    static constexpr float kSwitchPixels = 350;        ///< past this it moves to the neighbour
    static constexpr float kSnapPixels = 50;           ///< a release past this snaps back
    static constexpr float kMoveSeconds = 1.5f;        ///< a move to the neighbour
    static constexpr float kSnapSeconds = 0.25f;       ///< a snap back
    static constexpr float kSettleSeconds = 0.5f;
    /// Drag axis units per pixel the finger moved this frame.
    static constexpr float kAxisPerPixel = 0.1f;

    /// Scene fields.
    static void describe(TypeBuilder<GardenCameraMove>& b);
    /// In the garden scene: unlocks the garden and places the camera at the end of the frame.
    void onStart() override;
    /// In the garden scene: the swipe (DecorationCameraSetup).
    void onAfterFrame() override;

    /// Reads the finger: drag, move to a neighbour, snap back.
    void DecorationCameraSetup();
    /// Animates the camera's z to direction x targetGardenIndex x kEnvironmentSpacing over
    /// moveDuration; a full (not short) move hides the spot buttons meanwhile. gardenIndex is
    /// the environment left, kept for the callers.
    void ToNextGarden(int gardenIndex, int targetGardenIndex, int direction, float moveDuration,
                      bool shortTransition);
    /// Whether this scene is the garden.
    bool inGarden() const;
    /// Whether the camera has taken its stored environment's place (end of the first frame).
    bool placed() const { return placed_; }

  private:
    static Routine WaitAndSetupGardenCamera(GardenCameraMove* self);
    static Routine ClearTransitionLater(GardenCameraMove* self);
    void fingerHeld(Vec2 finger, Vec2 delta);
    void fingerUp(Vec2 finger);
    void arrive(int targetGardenIndex);
    bool dragging_ = false;  ///< a press began in this scene
    bool placed_ = false;
};

}  // namespace snoozle
