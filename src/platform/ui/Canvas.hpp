#pragma once
#include "platform/ui/UiGroup.hpp"
#include "platform/ui/UiRect.hpp"

namespace snoozle {

/// Root of a UI tree. A screen-space canvas covers the window: its units are reference pixels
/// (1080 x 1920 by default) scaled uniformly to the window, and the canvas drives its own
/// transform so that world positions below it are window pixels (origin bottom left, z 0).
/// A world-space canvas is placed by its own transform (speech bubbles above heads); its size
/// comes from the RectTransform on it (100 x 100 units without one). A canvas below another
/// canvas is just a group of that canvas. Inherits the visibility switch of UiGroup.
class Canvas : public UiGroup {
    SNOOZLE_COMPONENT(Canvas, UiGroup)
  public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

    /// Scene fields.
    static void describe(TypeBuilder<Canvas>& b);

    /// Screen-space or world-space.
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { renderMode_ = m; }
    /// The size the layout was authored for, in canvas units.
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    /// 0 fits the window width, 1 its height (see CanvasScaler).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = math::clamp01(m); }
    /// Draw order among canvases of one render mode (higher on top; ties keep scene order).
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    /// Whether no canvas sits above this one.
    bool isRoot() const;
    /// Pixels per canvas unit for the current window (1 for world-space canvases).
    float scaleFactor() const;
    /// The canvas's own rectangle in its local units, centred on its pivot. For a
    /// screen-space root this also places the canvas transform over the window.
    UiRect rootRect();
    /// The window size in pixels that screen-space canvases fill (the input system's screen).
    static Vec2 screenSize();

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpace;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    int sortOrder_ = 0;
};

}  // namespace snoozle
