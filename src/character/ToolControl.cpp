/*
 * Reads the finger target and the held handle from the controller, asks ToolMotion where each tool
 * belongs, and writes the result to the tool's transform. The three tool checks are independent,
 * so several tools can move in one step. Broom and sword both write specifiedDistance, and the
 * later sword value stands if both are held.
 */
#include "character/ToolControl.hpp"

#include "character/PlayerController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

ToolMotion::GunKind ToolControl::gunKind(bool cannotRestrict, bool gravity) {
    using Kind = ToolMotion::GunKind;
    // cannotRestrict wins when both flags are set.
    return cannotRestrict ? Kind::Unrestricted : gravity ? Kind::Gravity : Kind::Standard;
}

void ToolControl::step() {
    const Vec3 t = pc_.ikTargetObject->position();
    const Vec3 held = pc_.heldPosition();
    if (pc_.broomObject) {
        Transform& b = pc_.broomObject->transform();
        // An offset of 0.2 is past the broom's 0.15 bound, so its x becomes the handle's plus
        // 0.15.
        pc_.specifiedDistance = t.x - held.x;
        b.setPosition(ToolMotion::broomPosition(pc_.specifiedDistance, held, t,
                                                pc_.initialIkTargetYPos, b.position()));
    }
    if (pc_.swordObject) {
        Transform& sw = pc_.swordObject->transform();
        pc_.specifiedDistance = t.x - held.x;
        pc_._currentMousePos = pc_.fingerWorld(0);
        sw.setPosition(ToolMotion::swordPosition(pc_.specifiedDistance, held, t, sw.position()));
        const Quat turn = math::euler(0, 0, ToolMotion::swordTurn(pc_.specifiedDistance));
        // A 0.02 s frame covers a tenth of the remaining turn.
        sw.setRotation(math::lerp(sw.rotation(), turn, 5 * Time::deltaTime()));
        pc_.initialIkTargetXPos = pc_._currentMousePos.x;
    }
    if (pc_.gunObject) moveGun(t);
}

// The gun keeps its x and z: only its height follows the finger target, and it tilts.
void ToolControl::moveGun(const Vec3& t) {
    Transform& gun = pc_.gunObject->transform();
    const Vec3 g = gun.position();
    const ToolMotion::GunStep step =
        ToolMotion::gunStep(gunKind(pc_.gunCannotRestrict, pc_.gravityGun), t.y, g.y);
    const float dt = Time::deltaTime();
    // A gravity gun at 3.5 with the target at 4 gets no height and stays, but it still turns
    // below.
    if (step.height)
        gun.setPosition({g.x, math::lerp(g.y, *step.height, step.heightRate * dt), g.z});
    gun.setRotation(math::lerp(gun.rotation(), math::euler(step.euler), step.turnRate * dt));
}

}  // namespace snoozle
