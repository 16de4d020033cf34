#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

/// A visibility switch for a UI subtree. A hidden group draws nothing below it and takes no
/// pointer presses, but its objects stay active: their scripts, routines and tweens go on.
/// Alpha multiplies the colour of everything below it.
class UiGroup : public Component {
    SNOOZLE_COMPONENT(UiGroup, Component)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<UiGroup>& b);

    /// Whether this group shows its subtree.
    bool visible() const { return visible_; }
    /// Shows or hides the subtree.
    void setVisible(bool on) { visible_ = on; }
    /// Opacity multiplier for the subtree, 0..1.
    float alpha() const { return alpha_; }
    /// Sets the opacity multiplier (clamped to 0..1).
    void setAlpha(float a) { alpha_ = math::clamp01(a); }

    /// Whether an object is drawn and hit-tested: active in the hierarchy and no enabled group
    /// on it or above it is hidden.
    static bool shownInHierarchy(const GameObject& object);
    /// Product of the alphas of the enabled groups on the object and above it.
    static float alphaInHierarchy(const GameObject& object);
    /// Whether this group hides its subtree (disabled groups hide nothing).
    bool hides() const { return enabled() && !visible_; }

  private:
    bool visible_ = true;
    float alpha_ = 1;
};

}  // namespace snoozle
