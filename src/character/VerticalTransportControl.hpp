#pragma once
#include <optional>

#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The vertical transport control mode (path-Y transport levels): the finger lifts the
/// character and its path; an obstacle overhead (restrictionObject) holds the finger's height
/// at the limb's and keeps the limb from passing it. Made on the spot from the controller.
class VerticalTransportControl {
  public:
    /// How far below the finger target the character's root is carried.
    static constexpr float kCarryBelow = 1.8f;

    /// What the height rule reads: the finger's mapped height, the held limb's and the
    /// character root's, the underside of the obstacle overhead (none without one), whether
    /// the lift is open, and the height so far.
    struct Heights {
        float finger = 0, held = 0, body = 0;
        std::optional<float> under;
        bool inputOpen = false;
        float current = 0;
    };
    /// The obstacle's centre and half extents, and where the character root stands.
    struct Obstacle {
        Vec2 centre{0.0f};
        float halfWidth = 0, halfHeight = 0;
        float bodyX = 0;
    };

    explicit VerticalTransportControl(PlayerController& pc) : pc_(pc) {}

    /// posY: the finger's height, held at the limb's while an obstacle is overhead.
    static float height(const Heights& h);
    /// The x the limb heads for: the finger's x, or the held limb's while passing the obstacle
    /// at height y would take it through (from behind or from ahead).
    static float limitedX(float fingerX, float heldX, float y, const Obstacle& o);
    /// One step towards the mapped point c: the height, the obstacle limit and the lift.
    void step(const Vec3& c);
    /// The obstacle limit on the finger target (PlayerController::InputRestriction).
    void restrictInput();

  private:
    PlayerController& pc_;
};

}  // namespace snoozle
