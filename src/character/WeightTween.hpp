#pragma once
#include <functional>

#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"

namespace snoozle {

class Object;

/// Animates a weight (an effector's, a puppet's) from `from` to `to` over `seconds` by `ease`,
/// for as long as `owner` lives.
Tween tweenWeight(Object& owner, std::function<float()> get, std::function<void(float)> set,
                  float from, float to, float seconds, Ease ease = kDefaultEase);

}  // namespace snoozle
