/*
 * Keeps a list of running impulses and adds their combined sway to a camera state. impulse appends
 * one, advance ages them and removes those that have ended, and apply sums the waves of the rest.
 * Since apply changes nothing, time passes only through advance.
 */
#include "platform/camera/CameraShaker.hpp"

#include <cmath>

#include "platform/core/Random.hpp"

namespace snoozle {

SNOOZLE_REGISTER(CameraShaker);

void CameraShaker::describe(TypeBuilder<CameraShaker>& b) {
    b.field("amplitude", &CameraShaker::amplitude)
        .field("frequency", &CameraShaker::frequency)
        .field("duration", &CameraShaker::duration);
}

void CameraShaker::onDisable() {
    // Without this, impulses cut off by disabling would resume when the shaker is enabled again.
    impulses_.clear();
}

void CameraShaker::impulse() {
    impulse(amplitude, frequency, duration);
}

void CameraShaker::impulse(float a, float f, float d) {
    // apply divides by the duration, so zero must not get into the list.
    if (d <= 0 || a == 0) return;
    const float tau = 6.2831853f;
    // Random phases for each axis keep impulses with equal settings from repeating the same path.
    impulses_.push_back(
        {a,
         f,
         d,
         0,
         {Random::range(0.0f, tau), Random::range(0.0f, tau), Random::range(0.0f, tau)}});
}

void CameraShaker::advance(float dt) {
    for (Impulse& i : impulses_)
        i.age += dt;
    std::erase_if(impulses_, [](const Impulse& i) { return i.age >= i.duration; });
}

bool CameraShaker::shaking() const {
    return !impulses_.empty();
}

CameraState CameraShaker::apply(const CameraState& s) const {
    if (!isActiveAndEnabled()) return s;
    Vec3 offset(0);
    float roll = 0;
    for (const Impulse& i : impulses_) {
        // With amplitude 0.1 and duration 0.4, an age of 0.1 gives a fade of 0.75: at most 0.075
        // on each axis and 0.75 degrees of roll.
        const float fade = 1 - i.age / i.duration;
        const float w = 6.2831853f * i.frequency * i.age;
        const Vec3 wave(std::sin(w + i.phase.x), std::sin(w * 1.3f + i.phase.y),
                        std::sin(w * 0.7f + i.phase.z));
        offset += wave * (i.amplitude * fade);
        roll += wave.z * i.amplitude * 10 * fade;
    }
    CameraState out = s;
    // The offset is turned into the camera's own axes, so a sideways shake stays sideways on
    // screen wherever the camera looks.
    out.position += s.rotation * offset;
    out.rotation = s.rotation * math::euler(0, 0, roll);
    return out;
}

}  // namespace snoozle
