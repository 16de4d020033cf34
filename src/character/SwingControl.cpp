/*
 * Once canPendulum is set, a step is a chain of followers: the anchor heads for the finger's
 * point, the body for a spot under the anchor, and the finger target goes straight to the point.
 * The anchor moves first, so the body chases this step's anchor and not the last one's. Until then
 * the normal mode takes the whole step.
 */
#include "character/SwingControl.hpp"

#include "character/FingerLimits.hpp"
#include "character/NormalControl.hpp"
#include "character/PathBehavior.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {
namespace {
constexpr float kFixed = Time::kFixedDeltaTime;
}  // namespace

Vec3 SwingControl::anchorGoal(const Vec3& c) {
    return {c.x, c.y, 0};
}

Vec3 SwingControl::bodyGoal(const Vec3& a) {
    return {a.x, a.y - kHangBelow, 0};
}

void SwingControl::step(const Vec3& c) {
    if (pc_.canPendulum)
        swing(c);
    else
        NormalControl(pc_).step(c);
}

// Swinging: the anchor follows the finger (or the height paths), the body hangs below it.
void SwingControl::swing(const Vec3& c) {
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    Transform* anchor = pc_.pendulumTarget.get();
    if (ch.levelPath && ch.levelPath->gameObject().getComponent<PathBehavior>()) {
        // The height paths take the finger's place here, yet the body below still follows the
        // anchor.
        pc_.SetUpHeightPath();
    } else if (anchor) {
        anchor->setPosition(FingerLimits::moveTowards(anchor->position(), anchorGoal(c),
                                                      2 * pc_.secondLerpIndex * kFixed));
    }
    ch._followPath = false;
    if (anchor) {
        Transform& body = ch.transform();
        body.setPosition(
            FingerLimits::moveTowards(body.position(), bodyGoal(anchor->position()), 4 * kFixed));
    }
    // Set outright, with no rate limit, and even when there is no anchor.
    pc_.ikTargetObject->setPosition(c);
}

}  // namespace snoozle
