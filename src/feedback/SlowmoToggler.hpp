#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

/// A slow-motion switch a scene binds to an animation event or a control: Slowmo(true) runs the
/// game at a quarter speed, Slowmo(false) at full speed again. A toggler destroyed or disabled
/// while it holds the game slowed gives the full speed back, so a level left mid-effect does not
/// leave the next scene crawling.
class SlowmoToggler : public Component {
    SNOOZLE_COMPONENT(SlowmoToggler, Component)
  public:
    /// The time scale while slowed.
    static constexpr float kSlowScale = 0.25f;

    /// The operation callable by name.
    static void describe(TypeBuilder<SlowmoToggler>& b);
    /// Sets the engine's time scale to 0.25 when slowmo, else to 1.
    void Slowmo(bool slowmo);
    /// Restores full speed if this toggler slowed the game.
    void onDisable() override;

  private:
    bool slowed_ = false;
};

}  // namespace snoozle
