#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

/// Marks an interactable object to be drawn with an outline: around its renderers and those of
/// its children. The nearest Outline up the hierarchy decides, so switching a child's outline
/// off hides it there even when a parent has one. The component's enabled switch turns it on
/// and off.
class Outline : public Component {
    SNOOZLE_COMPONENT(Outline, Component)
  public:
    Vec4 color{1, 0.62f, 0.1f, 1};         ///< where the object is in plain view
    Vec4 backColor{1, 0.62f, 0.1f, 0.5f};  ///< where something stands in front of it
    float width = 4;                       ///< pixels on the reference 1080 x 1920 screen

    /// Scene fields.
    static void describe(TypeBuilder<Outline>& b);
    /// Sets the front and the back colour together.
    void setColors(const Vec4& c) { color = backColor = c; }
};

}  // namespace snoozle
