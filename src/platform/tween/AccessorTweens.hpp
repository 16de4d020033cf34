#pragma once
// Tweens of UI and rendering properties, for any component that offers the accessors below
// (UI elements, images, materials, skinned meshes). The tween holds a Ref to the component, so
// a destroyed one ends the tween silently.
#include <concepts>
#include <memory>
#include <type_traits>

#include "platform/core/Ref.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

/// A component with a 2-D anchored position (UI layout).
template <class T>
concept HasAnchoredPosition = std::derived_from<T, Object> && requires(T& t, Vec2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vec2>;
    t.setAnchoredPosition(v);
};

/// Anything with an RGBA colour (alpha is w), such as a shared material.
template <class T>
concept ColorAccess = requires(T& t, Vec4 c) {
    { t.color() } -> std::convertible_to<Vec4>;
    t.setColor(c);
};

/// A component with an RGBA colour.
template <class T>
concept HasColor = std::derived_from<T, Object> && ColorAccess<T>;

/// A component with a fill amount in [0, 1] (radial or bar images).
template <class T>
concept HasFillAmount = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};

/// A component with indexed blend-shape weights.
template <class T>
concept HasBlendShapes = std::derived_from<T, Object> && requires(T& t, int i, float w) {
    { t.blendShapeWeight(i) } -> std::convertible_to<float>;
    t.setBlendShapeWeight(i, w);
};

namespace tween {

/// Moves a UI element's anchored position.
template <HasAnchoredPosition T>
Tween anchorPosTo(T& target, const Vec2& end, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r] { return Vec2(r->anchoredPosition()); },
        [r](Vec2 v) { r->setAnchoredPosition(v); }, end, duration);
}

/// Moves one axis (0 x, 1 y) of a UI element's anchored position.
template <HasAnchoredPosition T>
Tween anchorPosAxisTo(T& target, int axis, float end, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r, axis] { return float(Vec2(r->anchoredPosition())[axis]); },
        [r, axis](float v) {
            Vec2 p = r->anchoredPosition();
            p[axis] = v;
            r->setAnchoredPosition(p);
        },
        end, duration);
}

/// Changes a colour (all four channels).
template <HasColor T>
Tween colorTo(T& target, const Vec4& end, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r] { return Vec4(r->color()); }, [r](Vec4 c) { r->setColor(c); }, end, duration);
}

/// Changes only the alpha of a colour, leaving red, green and blue to other code.
template <HasColor T>
Tween fadeTo(T& target, float alpha, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r] { return float(Vec4(r->color()).w); },
        [r](float a) {
            Vec4 c = r->color();
            c.w = a;
            r->setColor(c);
        },
        alpha, duration);
}

/// Changes the colour of a shared object (a material), kept alive by the tween; owner (the
/// renderer or component using it) ties the tween's life to an object.
template <ColorAccess T>
Tween colorTo(const Object& owner, std::shared_ptr<T> target, const Vec4& end, float duration) {
    return to(
        owner, [target] { return Vec4(target->color()); },
        [target](Vec4 c) { target->setColor(c); }, end, duration);
}

/// Changes only the alpha of a shared object's colour (a material).
template <ColorAccess T>
Tween fadeTo(const Object& owner, std::shared_ptr<T> target, float alpha, float duration) {
    return to(
        owner, [target] { return float(Vec4(target->color()).w); },
        [target](float a) {
            Vec4 c = target->color();
            c.w = a;
            target->setColor(c);
        },
        alpha, duration);
}

/// Changes a fill amount.
template <HasFillAmount T>
Tween fillTo(T& target, float end, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r] { return float(r->fillAmount()); }, [r](float f) { r->setFillAmount(f); }, end,
        duration);
}

/// Changes one blend-shape weight.
template <HasBlendShapes T>
Tween blendShapeTo(T& target, int index, float end, float duration) {
    const Ref<T> r(target);
    return to(
        target, [r, index] { return float(r->blendShapeWeight(index)); },
        [r, index](float w) { r->setBlendShapeWeight(index, w); }, end, duration);
}

}  // namespace tween
}  // namespace snoozle
