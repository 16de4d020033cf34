/*
 * Knocks a character out for a while and then gives control back. start() picks the ragdoll or the
 * animation and hands the puppet's earlier weights to the standUp() routine, which waits, blends
 * them back and restores speed and control. blend() only launches a tween and returns at once, so
 * standUp() has to wait out the recovery itself.
 */
#include "character/CharacterPassOut.hpp"

#include <algorithm>

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

constexpr float kPassOutSeconds = 0.6f, kStandUpSeconds = 1.5f;
constexpr float kLimpMapping = 0.8f, kLimpPin = 0.0f, kLimpMuscle = 0.2f;

void setControl(SnoozleCharacter& c, bool on) {
    c._followPath = on;
    if (c.playerController) c.playerController->canHold = on;
}

}  // namespace

void CharacterPassOut::start(SnoozleCharacter& c, float duration) {
    const bool ragdoll = c.ragdollPassOut && c.puppet;
    const Weights before =
        ragdoll ? Weights{c.puppet->mappingWeight, c.puppet->pinWeight, c.puppet->muscleWeight}
                : Weights{};
    if (ragdoll) {
        setControl(c, false);
        blend(c, before, {kLimpMapping, kLimpPin, kLimpMuscle}, kPassOutSeconds);
    } else if (c._anim) {
        c._anim->setTrigger("ShakeOut");
    }
    c.startRoutine(standUp(&c, duration, before));
}

void CharacterPassOut::blend(SnoozleCharacter& c, Weights from, Weights to, float seconds) {
    // The lambda below runs after blend() has returned, so it keeps its own copy of the reference
    // and tests it on each call in case the puppet has gone.
    Ref<PhysicsPuppet> puppet = c.puppet;
    tween::virtualFloat(0, 1, seconds, [puppet, from, to](float t) {
        if (!puppet) return;
        puppet->mappingWeight = from.mapping + (to.mapping - from.mapping) * t;
        puppet->pinWeight = from.pin + (to.pin - from.pin) * t;
        puppet->muscleWeight = from.muscle + (to.muscle - from.muscle) * t;
    });
}

// The ragdoll's recovery starts a second before the end, so the body is up when control
// comes back. The puppet gets back the weights it had, whatever the scene gave it.
Routine CharacterPassOut::standUp(SnoozleCharacter* c, float duration, Weights before) {
    const bool ragdoll = c->ragdollPassOut && c->puppet;
    // With a ragdoll and a duration of 3 s, recovery starts at 2 s and control returns at 3.5 s.
    // The clamp keeps a ragdoll duration under 1 s from giving a negative wait.
    co_await WaitSeconds{std::max(0.0f, ragdoll ? duration - 1 : duration)};
    if (ragdoll) {
        blend(*c, {kLimpMapping, kLimpPin, kLimpMuscle}, before, kStandUpSeconds);
        co_await WaitSeconds{kStandUpSeconds};
    }
    c->pathSpeedMultiplier = c->pathMultiplierOnStart;
    setControl(*c, true);
}

}  // namespace snoozle
