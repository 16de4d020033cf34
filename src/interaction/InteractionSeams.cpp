/*
 * Stands in for behaviour the interactions hand over: each call posts a fixed name to the event
 * trace and returns. The arguments are left unnamed and untouched, so the interaction, character
 * or object passed in is unchanged afterwards. SnoozleInteraction forwards its special kinds here.
 */
#include "interaction/InteractionSeams.hpp"

#include "platform/trace/EventTrace.hpp"

namespace snoozle {

// The bodies only post their own name on purpose (see the header and docs/interactions.md):
// the behaviour each stands for has not happened, and nothing here pretends it has.
void InteractionSeams::gunBehavior(SnoozleCharacter&) {
    EventTrace::post("InteractionSeams.gunBehavior");
}
void InteractionSeams::makeBarrelShootable(Component&) {
    EventTrace::post("InteractionSeams.makeBarrelShootable");
}
void InteractionSeams::makeEnemyShootable(GameObject&) {
    EventTrace::post("InteractionSeams.makeEnemyShootable");
}
// CameraShakeController calls this before its first wait, so the trace entry comes ahead of the
// camera nod by the routine's whole duration.
void InteractionSeams::failureVibration() {
    EventTrace::post("InteractionSeams.failureVibration");
}
void InteractionSeams::pendulumPickUp(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.pendulumPickUp");
}
void InteractionSeams::eatAndWearInteraction(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.eatAndWearInteraction");
}
// Reached through SnoozleInteraction::WearClothes, which is registered by name, so the trace also
// shows whether a call by name arrived.
void InteractionSeams::wearClothes(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.wearClothes");
}
void InteractionSeams::fightInteractionHappen(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.fightInteractionHappen");
}
void InteractionSeams::fightAfterOneSecond(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.fightAfterOneSecond");
}
void InteractionSeams::cleanBehavior(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.cleanBehavior");
}
void InteractionSeams::paperInteractionBehavior(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.paperInteractionBehavior");
}
void InteractionSeams::enterDodgeInteraction(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.enterDodgeInteraction");
}
// Nothing is returned, so a caller cannot tell from the call that no enemy changed.
void InteractionSeams::enemyPassOut(SnoozleInteraction&) {
    EventTrace::post("InteractionSeams.enemyPassOut");
}

}  // namespace snoozle
