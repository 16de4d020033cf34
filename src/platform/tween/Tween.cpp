/*
 * Changes the ease, relative flag and start value of a live tween's slot; on a dead handle the
 * setters do nothing, and setFrom returns before its type check can throw.
 */
#include "platform/tween/Tween.hpp"

#include <stdexcept>

#include "platform/tween/TweenSystem.hpp"

namespace snoozle {

Tween& Tween::setEase(Ease ease) {
    if (TweenSlot* s = slot()) s->ease = ease;
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (TweenSlot* s = slot()) s->relative = on;
    return *this;
}

void Tween::setFrom(TweenValueType type, const Vec4& value) {
    const TweenSlot* s = slot();
    if (!s) return;
    Vec4 v = value;
    // Rotation values are held as quaternions, so Euler degrees are converted before applyFrom.
    if (s->valueType == TweenValueType::Quat && type == TweenValueType::Vec3)
        v = toTweenVec4(math::euler(Vec3(value)));
    else if (type != s->valueType)
        throw std::invalid_argument("tween from-value of the wrong type");
    TweenSystem::current().applyFrom(key_, v);
}

}  // namespace snoozle
