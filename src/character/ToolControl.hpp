#pragma once
#include "character/ToolMotion.hpp"

namespace snoozle {

class PlayerController;

/// The tool control mode (broom, sword and gun levels): the ground step of the normal mode,
/// with the tool the finger took following the finger target by ToolMotion. Made on the spot
/// from the controller for each step.
class ToolControl {
  public:
    explicit ToolControl(PlayerController& pc) : pc_(pc) {}

    /// The gun's kind from the level's two gun fields.
    static ToolMotion::GunKind gunKind(bool cannotRestrict, bool gravity);
    /// Moves every tool the finger holds (none: nothing).
    void step();

  private:
    void moveGun(const Vec3& target);

    PlayerController& pc_;
};

}  // namespace snoozle
