// What the touch control does to interactions on a grab or a tap (InteractionLinks), on the
// interaction fixture.
#include "interaction/InteractionLinks.hpp"
#include "interaction/InteractionWorld.hpp"

namespace snoozle {
namespace {

using test::InteractionWorld;

// The flag on the interaction alone decides the outcome for the prop: the same object is accepted
// while canGrabThrowObject is still set and refused once it is cleared.
TEST(InteractionLinks, ThrowAllowedUntilThePickUpBegins) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("PickUp");
    EXPECT_TRUE(InteractionLinks::throwAllowed(si.gameObject()));
    si.canGrabThrowObject = false;
    EXPECT_FALSE(InteractionLinks::throwAllowed(si.gameObject()));
    EXPECT_FALSE(InteractionLinks::throwAllowed(*w.scene().findObject("ThrowPath")));
}

TEST(InteractionLinks, GrabStopsTheBlendsOnlyOfItsOwnEffector) {
    // Each pair holds the effector the player grabs and whether the prop's flags must drop. A
    // fresh world per pair keeps flags cleared by one case from leaking into the next.
    for (auto [grabbed, cleared] :
         {std::pair{EffectorId::LeftHand, true}, std::pair{EffectorId::RightHand, false},
          std::pair{EffectorId::Body, false}}) {
        InteractionWorld w;
        SnoozleInteraction& si = w.prop("LightHold");
        si.InteractWithAffectedPart();
        // Both flags are raised by hand, so a false afterwards can only come from releaseIfUsing,
        // whatever the call above left in them.
        si.canInteract = si.stopInteract = true;
        InteractionLinks::releaseIfUsing(&si, grabbed);
        EXPECT_EQ(si.canInteract, !cleared);
        EXPECT_EQ(si.stopInteract, !cleared);
    }
    InteractionLinks::releaseIfUsing(nullptr, EffectorId::LeftHand);  // nothing bound
}

TEST(InteractionLinks, TappedObstacleSwitchesOffTheInteractionTwoLevelsUp) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    si.onBoardingObject->setActive(true);
    GameObject& piece = w.scene().createObject("Piece");
    GameObject& holder = w.scene().createObject("Holder");
    // Piece hangs under Holder and Holder under the prop, so two steps up from Piece reach the
    // interaction, while two steps up from Holder go past it.
    holder.transform().setParent(&si.transform());
    piece.transform().setParent(&holder.transform());
    InteractionLinks::disableObstacle(holder);  // one level up: not ours
    EXPECT_TRUE(si.onBoardingObject->activeSelf());
    // InteractionWorld switches every interaction off in its constructor; without this line the
    // last expectation would hold even if disableObstacle did nothing.
    si.setEnabled(true);
    InteractionLinks::disableObstacle(piece);
    EXPECT_FALSE(si.onBoardingObject->activeSelf());
    EXPECT_FALSE(si.enabled());
}

TEST(InteractionLinks, GrabLetsEveryListedInteractionRepick) {
    InteractionWorld w;
    // The null entry has to be skipped, and Key stays out of the list as the control whose flag
    // must not change.
    std::vector<Ref<SnoozleInteraction>> list = {&w.prop("LightHold"), &w.prop("Mess"), nullptr};
    InteractionLinks::allowPartChange(list);
    EXPECT_TRUE(w.prop("LightHold").interactionPartCanChange);
    EXPECT_TRUE(w.prop("Mess").interactionPartCanChange);
    EXPECT_FALSE(w.prop("Key").interactionPartCanChange);
}

}  // namespace
}  // namespace snoozle
