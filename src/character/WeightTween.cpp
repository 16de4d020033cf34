/*
 * Builds a tween with an explicit start value and easing, moving the caller's getter and setter
 * into it.
 */
#include "character/WeightTween.hpp"

#include "platform/tween/Tweens.hpp"

namespace snoozle {

Tween tweenWeight(Object& owner, std::function<float()> get, std::function<void(float)> set,
                  float from, float to, float seconds, Ease ease) {
    return tween::to(owner, std::move(get), std::move(set), to, seconds).from(from).setEase(ease);
}

}  // namespace snoozle
