#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

class RectTransform;

/// Something a canvas draws in its element's rectangle (images, texts). Drawn colour is the
/// colour times the tint (a button's pressed look) times the alpha of the groups above, so
/// that code and tweens reading the colour get back what they wrote.
class Graphic : public Component {
    SNOOZLE_COMPONENT(Graphic, Component)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<Graphic>& b);

    /// The authored colour (RGBA, 0..1).
    Vec4 color() const { return color_; }
    void setColor(Vec4 c) { color_ = c; }
    /// Whether pointer presses can land on this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Multiplier set by a button's look; not saved with the scene.
    Vec4 tint() const { return tint_; }
    void setTint(Vec4 t) { tint_ = t; }
    /// The element's rectangle component, or nullptr.
    RectTransform* rectTransform() const;

  protected:
    Vec4 color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    Vec4 tint_{1, 1, 1, 1};
};

}  // namespace snoozle
