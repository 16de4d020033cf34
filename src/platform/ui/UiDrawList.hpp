#pragma once
#include <cstdint>
#include <vector>

#include "platform/ui/UiDrawItem.hpp"

namespace snoozle {

class Camera;
class GameObject;
class Scene;

/// Lays out every canvas of a scene (one top-down pass) and lists what to draw, in draw order:
/// world-space canvases first (they go with the 3D scene), then screen-space canvases over
/// everything; within each kind by sort order, then scene order; within a canvas its tree in
/// depth-first pre-order (parents under children, earlier siblings under later ones). Inactive
/// objects, disabled graphics and hidden groups are left out together with everything below them.
class UiDrawList {
  public:
    /// Rebuilds the list from the scene's current state.
    void build(Scene& scene);
    /// How many builds this process has made, of every list: a frame's layout work.
    static uint64_t buildCount() { return builds_; }
    /// The list of the last build.
    const std::vector<UiDrawItem>& items() const { return items_; }
    /// Number of root canvases in the scene at the last build, hidden ones included.
    int canvasCount() const { return canvasCount_; }
    /// The topmost raycast target under a pixel point, or nullptr (uses the last build).
    Graphic* hitTest(Vec2 pixels) const;

  private:
    void addTree(GameObject& object, Canvas& canvas, float alpha, const UiRect& parentRect);
    void addGraphic(Graphic& g, Canvas& canvas, float alpha, const UiRect& rect);

    std::vector<UiDrawItem> items_;
    int canvasCount_ = 0;
    static inline uint64_t builds_ = 0;
    const Camera* camera_ = nullptr;  ///< main camera during a build
};

}  // namespace snoozle
