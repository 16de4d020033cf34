#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Ray.hpp"

namespace snoozle {

/// A perspective camera looking along its transform's +z. Screen points are pixels with the
/// origin at the bottom left; the screen is the engine's screen size.
class Camera : public Component {
    SNOOZLE_COMPONENT(Camera, Component)
  public:
    /// The tag that marks the main camera.
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Vec4 background{0.09f, 0.11f, 0.24f, 1};
    std::string targetTexture;  ///< render texture asset to draw into ("" = the screen)
    int depth = 0;              ///< draw order among cameras (lower first)

    /// Scene fields.
    static void describe(TypeBuilder<Camera>& b);
    /// The first live camera tagged "MainCamera" in scene order, else the first live camera,
    /// else nullptr. Looked up once a frame, and again whenever a camera is enabled, disabled
    /// or destroyed, so a camera made or destroyed later counts at once.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Screen size in pixels.
    Vec2 pixelSize() const;
    /// Width over height of the screen.
    float aspect() const;
    /// World to camera space (left-handed, +z ahead).
    Mat4 view() const;
    /// Camera space to clip space (depth -1..1 between the clip planes).
    Mat4 projection() const;
    /// The ray from the near plane through a screen point.
    math::Ray screenPointToRay(Vec2 pixels) const;
    /// The world point under a screen point at a depth along the view axis (x, y pixels, z the
    /// depth); depth 0 is the camera's position, negative depths lie behind it.
    Vec3 screenToWorldPoint(const Vec3& pixelsAndDepth) const;
    /// The screen point of a world point (x, y pixels, z its depth along the view axis).
    Vec3 worldToScreenPoint(const Vec3& world) const;

  private:
    Vec3 viewDirection(Vec2 pixels) const;
    static Camera* findMain();
};

}  // namespace snoozle
