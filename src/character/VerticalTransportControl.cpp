/*
 * Turns the finger's height into a lift of the character and its path. Each step settles posY,
 * lets the input restriction move the finger target towards it, then carries the body under that
 * target. The order matters: the restriction reads posY, and the lift reads the target just moved.
 */
#include "character/VerticalTransportControl.hpp"

#include "character/FingerLimits.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {
namespace {
constexpr float kFixed = Time::kFixedDeltaTime;
}  // namespace

float VerticalTransportControl::height(const Heights& h) {
    if (h.inputOpen) {
        // With the underside at 5, body at 3 and limb at 4.5, a finger at 6 gives 4.5, while a
        // finger at 4 gives 4.
        if (h.under && h.finger > *h.under && h.body < *h.under) return h.held;
        return h.finger;
    }
    // With the lift closed under an obstacle the finger is ignored: the height stays as it was,
    // unless the limb is already above the underside and the body below it.
    if (h.under) return h.held > *h.under && h.body < *h.under ? h.held : h.current;
    return h.finger;
}

float VerticalTransportControl::limitedX(float fingerX, float heldX, float y, const Obstacle& o) {
    const Vec2 rp = o.centre;
    const float w = o.halfWidth, h = o.halfHeight, bx = o.bodyX;
    const bool inBand = rp.y - h < y && y < rp.y + h;
    // The limb may pass the obstacle neither from behind nor from ahead.
    if (fingerX > rp.x - w && bx < rp.x + w && inBand) return heldX;
    // When the body's x lies within the obstacle's width, one of these two tests holds for any
    // finger x, so the limb keeps its x throughout the band.
    if (fingerX < rp.x + w && bx > rp.x - w && inBand) return heldX;
    return fingerX;
}

// Path-Y transport: the height the finger may reach, the obstacle limit, and the lift.
void VerticalTransportControl::step(const Vec3& c) {
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    const Transform* r = pc_.restrictionObject.get();
    pc_.posY =
        height({c.y, pc_.heldPosition().y, ch.transform().position().y,
                r ? std::optional<float>(r->position().y - pc_.yRestrictionValue) : std::nullopt,
                pc_.yInputOpen, pc_.posY});
    pc_.InputRestriction();
    // With the lift closed the finger target has moved, but body and path stay put.
    if (!pc_.yInputOpen) return;
    Transform& body = ch.transform();
    const Vec3 t = pc_.ikTargetObject->position();
    body.setPosition(
        FingerLimits::moveTowards(body.position(), {t.x, t.y - kCarryBelow, 0}, 10 * kFixed));
    if (ch.levelPath) {
        Transform& lp = ch.levelPath->transform();
        lp.setPosition({lp.position().x, body.position().y, lp.position().z});
    }
}

void VerticalTransportControl::restrictInput() {
    const SnoozleCharacter& ch = *pc_.snoozleCharacter;
    const Vec3 held = pc_.heldPosition();
    float a = pc_.controlledPosition.x;
    if (const Transform* r = pc_.restrictionObject.get()) {
        const Vec3 rp = r->position();
        a = limitedX(a, held.x, pc_.posY,
                     {{rp.x, rp.y},
                      pc_.xRestrictionValue,
                      pc_.yRestrictionValue,
                      ch.transform().position().x});
        // Cleared after limitedX has used it, so the obstacle still limits this call and is gone
        // from the next.
        if (glm::length(Vec2(held.x - rp.x, held.y - rp.y)) > 3) pc_.restrictionObject = nullptr;
    }
    Transform& target = *pc_.ikTargetObject;
    target.setPosition(
        FingerLimits::moveTowards(target.position(), {a, pc_.posY, 0}, 2 * Time::deltaTime()));
}

}  // namespace snoozle
