#pragma once
#include "platform/camera/CameraState.hpp"
#include "platform/core/Component.hpp"

namespace snoozle {

/// Shakes the main camera on top of what the brain shows: an impulse of an amplitude (metres,
/// and ten times as many degrees of roll), a frequency and a duration, fading out linearly.
/// A disabled shaker adds nothing; impulses add up.
class CameraShaker : public Component {
    SNOOZLE_COMPONENT(CameraShaker, Component)
  public:
    float amplitude = 0.1f;
    float frequency = 12;
    float duration = 0.4f;

    /// Scene fields.
    static void describe(TypeBuilder<CameraShaker>& b);
    void onDisable() override;

    /// Starts an impulse with the component's own settings.
    void impulse();
    /// Starts an impulse.
    void impulse(float amplitude, float frequency, float duration);
    /// Advances the shake by dt scaled seconds.
    void advance(float dt);
    /// The shaken version of a camera state.
    CameraState apply(const CameraState& s) const;
    /// Whether an impulse is still running.
    bool shaking() const;

  private:
    struct Impulse {
        float amplitude, frequency, duration, age;
        Vec3 phase;
    };
    std::vector<Impulse> impulses_;
};

}  // namespace snoozle
