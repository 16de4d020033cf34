#pragma once

namespace snoozle {

class Component;
class GameObject;
class SnoozleCharacter;
class SnoozleInteraction;

/// Where the interactions call into parts of the game that are not built yet: the special
/// interaction kinds, the human characters, the character's weapon logic and its fields that
/// do not exist yet, the hazards, the projectiles and the haptic settings. Each operation
/// names the class and operation it stands for and does nothing (or answers "not yet") until
/// that class exists; then its body becomes the real call. Each posts its own name
/// ("InteractionSeams.gunBehavior" ...) to the event trace, so a run shows which hand-overs
/// were reached and that none of them happened. Listed in docs/interactions.md.
class InteractionSeams {
  public:
    /// SnoozleCharacter.GunBehavior: the character takes its gun.
    static void gunBehavior(SnoozleCharacter& character);
    /// ExplosionBarrelBehavior.canShooted = true.
    static void makeBarrelShootable(Component& barrel);
    /// CharacterBulletHitBehavior.canShooted = true on an enemy.
    static void makeEnemyShootable(GameObject& enemy);
    /// HapticManager.FailureVibration (it asks the player's vibration setting first).
    static void failureVibration();

    /// SnoozleInteraction.PendulumPickUp: the pick-up while the character swings.
    static void pendulumPickUp(SnoozleInteraction& interaction);
    /// SnoozleInteraction.EatAndWearInteraction: the Wear and Eat step.
    static void eatAndWearInteraction(SnoozleInteraction& interaction);
    /// SnoozleInteraction.WearClothes: the garment or food goes, the level's skin goes on.
    static void wearClothes(SnoozleInteraction& interaction);
    /// SnoozleInteraction.FightInteractionHappen: one blow of a fight.
    static void fightInteractionHappen(SnoozleInteraction& interaction);
    /// SnoozleInteraction.FightAfterOneSecond: the swing of a blow.
    static void fightAfterOneSecond(SnoozleInteraction& interaction);
    /// SnoozleInteraction.CleanBehavior: the item is clean.
    static void cleanBehavior(SnoozleInteraction& interaction);
    /// SnoozleInteraction.PaperInteractionBehavior: the evidence panel opens.
    static void paperInteractionBehavior(SnoozleInteraction& interaction);
    /// SnoozleInteraction.EnterDodgeInteraction: the dodge level begins.
    static void enterDodgeInteraction(SnoozleInteraction& interaction);
    /// SnoozleInteraction.EnemyPassOut: the enemies are knocked out.
    static void enemyPassOut(SnoozleInteraction& interaction);
};

}  // namespace snoozle
