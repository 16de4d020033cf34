/*
 * Clears a recycled slot's cold data field by field, so a field added to TweenExtras must be reset
 * here too or it carries over into the slot's next tween.
 */
#include "platform/tween/TweenSlot.hpp"

namespace snoozle {

void TweenExtras::reset() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    getter = nullptr;
    setter = nullptr;
    strength = Vec3(0);
    vibrato = 10;
    randomness = 90;
    fadeOut = true;
    segment = -1;
    from = to = direction = Vec3(0);
    up = math::kUp;
    elements.clear();
    length = 0;
    lastStart = 0;
    playhead = -1;
    pass = 0;
}

}  // namespace snoozle
