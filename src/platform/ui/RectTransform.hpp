#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/ui/UiRect.hpp"

namespace snoozle {

class Canvas;

/// Layout of a UI element inside its parent's rectangle. The anchors are fractions of the
/// parent rectangle; the anchored position is the pivot's offset from the anchor point (the
/// anchors blended by the pivot); the size is the anchors' span plus sizeDelta. Scale and
/// rotation are the object's Transform's local ones, so transform tweens work on UI as well.
/// The layout writes the pivot's place into the Transform's local position, so world
/// positions below a screen-space canvas are window pixels. A write to the Transform's local
/// position from elsewhere is taken back into the anchored position.
class RectTransform : public Component {
    SNOOZLE_COMPONENT(RectTransform, Component)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<RectTransform>& b);

    /// Pivot offset from the anchor point, in parent units (a Transform write counts).
    Vec2 anchoredPosition() const;
    /// Moves the element; its Transform follows at once.
    void setAnchoredPosition(Vec2 p);
    /// Lower-left anchor, as fractions of the parent rectangle.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    /// Upper-right anchor, as fractions of the parent rectangle.
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    /// The point the element is placed, scaled and rotated about (fractions of its own size).
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    /// Size beyond the anchors' span (the whole size when both anchors coincide).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    /// Sets both anchors, the pivot, the position and the size in one call.
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    /// Local scale of the object (the Transform's).
    Vec3 localScale() const;
    void setLocalScale(const Vec3& s);
    /// Local rotation of the object as Euler degrees (the Transform's).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    /// The element's rectangle in its own units, relative to its pivot (layout brought up to
    /// date first).
    UiRect rect();
    /// Corners in world space (pixels, z 0, below a screen-space canvas): lower left, upper
    /// left, upper right, lower right.
    std::array<Vec3, 4> worldCorners();
    /// Corners on the screen in pixels, same order; world-space canvases project through the
    /// main camera (all zero when there is none).
    std::array<Vec2, 4> screenCorners();
    /// Smallest pixel rectangle around the screen corners.
    UiRect screenRect();
    /// Whether a pixel point lies inside the (possibly rotated) element on screen.
    bool containsScreenPoint(Vec2 pixels);
    /// Whether a point lies inside a convex quad given by its corners in order.
    static bool quadContains(const std::array<Vec2, 4>& corners, Vec2 p);
    /// Places the pivot at a pixel point of the screen (cursor, balloons over world points).
    void setScreenPosition(Vec2 pixels);
    /// The canvas this element belongs to (the root canvas above or on it), or nullptr.
    Canvas* canvas() const;

    /// Brings this element's layout up to date from its ancestors'.
    void refresh();
    /// Lays this element out in a parent rectangle that is already up to date (top-down
    /// passes); returns its own rect.
    UiRect layoutIn(const UiRect& parentRect);
    /// The rectangle of an object's UI parent as children see it: its RectTransform's rect, a
    /// root canvas's rect, or an empty rect at its origin.
    static UiRect layoutRectOf(GameObject& object);

  private:
    void adoptTransformWrite();
    void writePosition();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    UiRect rect_;
    Vec2 anchorPoint_{0, 0};  ///< where the anchored position is measured from, parent units
    Vec3 written_{0, 0, 0};   ///< the local position the layout wrote last
    bool wrote_ = false;
};

}  // namespace snoozle
