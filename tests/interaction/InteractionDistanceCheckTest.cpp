// The distance bands, time guards and blends of SnoozleInteraction on the one-prop-per-type
// fixture (tests/interaction/InteractionWorld.hpp).
#include <functional>

#include "interaction/InteractionFlight.hpp"
#include "interaction/InteractionWorld.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/InteractionObject.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

using test::InteractionWorld;
// The tests turn seconds into step counts with this and repeat the component's sums with it, so
// both sides advance by the same amount per physics step.
constexpr float kStep = Time::kFixedDeltaTime;

// What shows that a prop bound the limb.
using BoundCheck = std::function<bool(InteractionWorld&, SnoozleInteraction&)>;

// The flag is set by the bind and cleared by the let-go, so the hold tests further down read it
// both ways.
bool grabbed(InteractionWorld&, SnoozleInteraction& si) {
    return si.releaseGrab;
}
// The key and the gate show their bind in the interaction system, which is asked about the
// effector that this prop uses.
bool reaching(InteractionWorld& w, SnoozleInteraction& si) {
    return w.system().inInteraction(si.effector);
}
// The paper's bind schedules a delayed call, so right after one step the pending call is what can
// be seen.
bool paperCalled(InteractionWorld&, SnoozleInteraction& si) {
    return si.isInvoking("PaperInteractionBehavior");
}
bool fighting(InteractionWorld& w, SnoozleInteraction&) {
    return w.controller().canFight;
}
bool cleaning(InteractionWorld& w, SnoozleInteraction&) {
    return w.character().isInteract;
}

// One row of the band table: which prop, which grip and swing select the band, where it lies, and
// the check that tells a bind for that kind of prop.
struct Band {
    const char* prop;
    bool leftHand;  // the finger holds the left hand (else the left foot)
    bool pendulum;  // the character swings
    float lo, hi;   // the open band, with distanceEffector 0.5
    BoundCheck bound;
};

// e = 0.5 on every prop; m = 5 (PickUp) or 2 (Mess, Paper, Key, Gate) with the left hand held.
const Band kBands[] = {
    {"LightHold", false, false, 0.5f, 0.5f + 0.2f, grabbed},
    {"HeavyHold", false, false, 0.5f, 0.5f + 0.2f, grabbed},
    {"LightHold", false, true, 0.5f + 0.8f, 0.5f + 0.9f, grabbed},
    {"HeavyHold", false, true, 0.5f + 0.8f, 0.5f + 0.9f, grabbed},
    {"PickUp", false, false, 0.5f, 0.5f + 0.2f, grabbed},
    {"PickUp", true, false, 0.5f * 5, (0.5f + 0.2f) * 5, grabbed},
    {"Mess", false, false, 0.5f, 0.5f + 0.2f, grabbed},
    {"Mess", true, false, 0.5f * 2, (0.5f + 0.2f) * 2, grabbed},
    {"Paper", false, false, 0.5f, 0.5f + 0.2f, paperCalled},
    {"Paper", true, false, 0.5f * 2, (0.5f + 0.2f) * 2, paperCalled},
    {"Key", false, false, 0.5f, 0.5f + 2, reaching},
    {"Key", true, false, 0.5f * 2, (0.5f + 2) * 2, reaching},
    {"Gate", false, false, 0.5f - 4, 0.5f, reaching},
    {"Gate", true, false, (0.5f - 4) * 2, 0.5f * 2, reaching},
    {"Fight", false, false, 0.5f, 0.5f + 0.2f, fighting},
    {"Cleaning", false, false, 0.5f, 0.5f + 0.2f, cleaning},
};

// One step at distance d, past every time guard, with the grip the band asks for.
bool bindsAt(const Band& b, float d) {
    // Each distance gets a fresh world, so a bind at one distance cannot leave a flag or a running
    // interaction behind for the next.
    InteractionWorld w;
    SnoozleInteraction& si = w.prop(b.prop);
    if (b.leftHand)
        w.hold("LeftHandTarget", EffectorId::LeftHand);
    else
        w.hold("LeftFootTarget", EffectorId::LeftFoot);
    w.controller().canPendulum = b.pendulum;
    // Longer than the longest wait in kFirstBinds, which is 9 seconds, so the distance alone
    // decides.
    si.timer1 = 10;
    InteractionWorld::stepAt(si, d);
    // Compared exactly and not nearly. The band test steps to the neighbouring float, and a
    // distance off by the last bit would make its result meaningless.
    EXPECT_EQ(si.distance, d) << b.prop;
    return b.bound(w, si);
}

TEST(InteractionBands, OpenAtBothEndsAndBoundInside) {
    for (const Band& b : kBands) {
        SCOPED_TRACE(std::string(b.prop) + (b.leftHand ? " left hand" : "") +
                     (b.pendulum ? " swinging" : ""));
        // Both ends are open: for LightHold on a foot 0.5 and 0.7 must not bind, while 0.6 must.
        // The left-hand gate runs from (0.5 - 4) * 2 = -7 to 1, so its middle is -3. Keep the
        // table's bounds written as sums: a rounded literal can differ in the last bit, and the
        // checks beside the ends would notice.
        EXPECT_FALSE(bindsAt(b, b.lo)) << "at the lower end " << b.lo;
        EXPECT_FALSE(bindsAt(b, b.hi)) << "at the upper end " << b.hi;
        EXPECT_TRUE(bindsAt(b, (b.lo + b.hi) / 2)) << "inside";
        // nextafter gives the closest float inside the band, so a bound that is shifted even
        // slightly inwards fails here.
        EXPECT_TRUE(bindsAt(b, std::nextafter(b.lo, b.hi))) << "just above the lower end";
        EXPECT_TRUE(bindsAt(b, std::nextafter(b.hi, b.lo))) << "just below the upper end";
    }
}

TEST(InteractionBands, NotHeldNothingBinds) {
    for (const char* name : {"LightHold", "HeavyHold", "PickUp", "Mess", "Paper"}) {
        InteractionWorld w;
        SnoozleInteraction& si = w.prop(name);
        // The last argument leaves the handle in place but not held. Distance and timer are both
        // right for a bind, so the missing grip is the one thing that can stop it.
        w.hold("LeftFootTarget", EffectorId::LeftFoot, false);
        si.timer1 = 10;
        InteractionWorld::stepAt(si, 0.6f);
        EXPECT_FALSE(si.releaseGrab || si.isInvoking("PaperInteractionBehavior")) << name;
    }
}

struct FirstBind {
    const char* prop;
    bool pendulum;
    float d;
    float seconds;  // the first bind comes only after this long
};

const FirstBind kFirstBinds[] = {
    {"LightHold", false, 0.6f, 1}, {"HeavyHold", false, 0.6f, 2}, {"HeavyHold", true, 1.35f, 9},
    {"PickUp", false, 0.6f, 5},    {"Mess", false, 0.6f, 5},
};

TEST(InteractionTimes, FirstBindWaitsFromTheSceneStart) {
    for (const FirstBind& f : kFirstBinds) {
        SCOPED_TRACE(f.prop);
        InteractionWorld w;
        SnoozleInteraction& si = w.prop(f.prop);
        w.hold("LeftFootTarget", EffectorId::LeftFoot);
        w.controller().canPendulum = f.pendulum;
        // The wait is counted from this zero, so a fixture that started the timer elsewhere would
        // spoil the step count.
        ASSERT_EQ(si.timer1, 0);
        int steps = 0;
        // The cap turns a prop that does not bind into a failed expectation instead of an endless
        // loop. It must stay above the longest wait counted in steps.
        while (!si.releaseGrab && steps < 1000) {
            InteractionWorld::stepAt(si, f.d);
            ++steps;
        }
        // Rounded, because the float division can land just under a whole number and a plain cast
        // would then lose a step.
        const int first = int(std::lround(f.seconds / kStep));
        // Binding early is an error by even one step, while up to two steps late is accepted,
        // which leaves room for rounding in the summed timer.
        EXPECT_GE(steps, first) << "bound after " << steps << " steps";
        EXPECT_LE(steps, first + 2) << "bound after " << steps << " steps";
        EXPECT_FLOAT_EQ(si.timer1, 0) << "the bind restarts the timer";
    }
}

TEST(InteractionTimes, LightHoldOnThePendulumHasNoWait) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    w.hold("LeftFootTarget", EffectorId::LeftFoot);
    w.controller().canPendulum = true;
    // 1.35 lies inside the swinging band of 1.3 to 1.4. The timer is left as the fixture gives it,
    // and the very first step must bind.
    InteractionWorld::stepAt(si, 1.35f);
    EXPECT_TRUE(si.releaseGrab);
    EXPECT_FLOAT_EQ(w.character().puppet->mappingWeight, 0.6f);
    EXPECT_TRUE(si.canInteract);
}

TEST(InteractionBlend, WeightGrowsByTheTimerAndStopsAtNinetyFivePercent) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    // Unwraps the reference once, so the loop below reads the same effector that the prop blends.
    Effector& e = *si.InteractedIKEffector().operator->();
    e.positionWeight = 0;
    si.lerpIndex = 0.1f;
    si.lerpTimer = 0;
    si.canInteract = true;
    // Marks the first blend-in as already begun, so this test measures the weight alone; the next
    // test covers the mapping fade.
    si.startInteraction = true;
    float timer = 0, weight = 0;
    int steps = 0;
    while (si.canInteract && steps < 1000) {
        si.InteractionStarter();
        // The timer grows by a fixed amount each step and the weight grows by the timer, so the
        // blend speeds up. With an increment d the weight goes d, 3d, 6d, 10d and so on.
        timer += 0.1f * kStep * 2.5f;
        weight += timer;
        ++steps;
        ASSERT_NEAR(si.lerpTimer, timer, 1e-5f);
        ASSERT_NEAR(e.positionWeight, weight, 1e-4f);
        // The flag must fall in the same step in which the weight reaches 0.95, neither a step
        // before nor after, and that also ends the loop.
        EXPECT_EQ(si.canInteract, weight < 0.95f) << "step " << steps;
    }
    EXPECT_GE(e.positionWeight, 0.95f);
    EXPECT_LT(si.lerpTimer, 1.0f) << "the weight passes 0.95 well before the timer ends";
}

TEST(InteractionBlend, FirstBlendInFadesTheMappingOnce) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    si.canInteract = true;
    // A false flag is what makes this call the first blend-in. The call sets it and starts the
    // fade, which the frames below carry down to 0.
    si.startInteraction = false;
    si.InteractionStarter();
    EXPECT_TRUE(si.startInteraction);
    w.engine.runFrames(30);
    EXPECT_FLOAT_EQ(w.character().puppet->mappingWeight, 0);
}

// One grab, with the part the prop uses before it and the part expected after it.
struct PartChange {
    EffectorId grabbed;
    const char* handle;
    EffectedCharacterPart before, after;
};

TEST(InteractionParts, TheFreeHandInteracts) {
    // The rows run one after another in a single world, so each before is the after of the row
    // above: left goes to right, right goes back to left, and a foot leaves the left hand in
    // place. Reordering the rows breaks the chain.
    const PartChange steps[] = {
        {EffectorId::LeftHand, "LeftHandTarget", EffectedCharacterPart::LeftHand,
         EffectedCharacterPart::RightHand},
        {EffectorId::RightHand, "RightHandTarget", EffectedCharacterPart::RightHand,
         EffectedCharacterPart::LeftHand},
        {EffectorId::LeftFoot, "LeftFootTarget", EffectedCharacterPart::LeftHand,
         EffectedCharacterPart::LeftHand},
    };
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    for (const PartChange& p : steps) {
        ASSERT_EQ(si.effectedCharacterPart, p.before);
        w.hold(p.handle, p.grabbed);
        // The change is a one-time request: it is raised here, and the step must both act on it
        // and clear it.
        si.interactionPartCanChange = true;
        // A distance of 5 is far outside the bands of this prop, so the step can change the part
        // without also binding.
        InteractionWorld::stepAt(si, 5);
        EXPECT_EQ(si.effectedCharacterPart, p.after) << p.handle;
        EXPECT_FALSE(si.interactionPartCanChange);
        const bool left = p.after == EffectedCharacterPart::LeftHand;
        // The part and the handle it points to must change together, since the distance is
        // measured from that handle.
        EXPECT_EQ(si.interactedPart->name(), left ? "LeftHandTarget" : "RightHandTarget");
    }
}

TEST(InteractionParts, FootPartComesBackToTheScenePart) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    // Set to the right hand because the fixture's prop starts with the left; otherwise a result
    // left at the default could pass for a restored one.
    si.effectedPartOnStart = EffectedCharacterPart::RightHand;
    si.effectedCharacterPart = EffectedCharacterPart::LeftFoot;
    w.hold("LeftFootTarget", EffectorId::LeftFoot);
    // Called directly, without a physics step and without raising the change request first.
    si.InteractionPartChanger();
    EXPECT_EQ(si.effectedCharacterPart, EffectedCharacterPart::RightHand);
}

TEST(InteractionParts, HeavyObstacleNeverSwitches) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("HeavyHold");
    for (auto [handle, id] : {std::pair{"LeftHandTarget", EffectorId::LeftHand},
                              std::pair{"RightHandTarget", EffectorId::RightHand}}) {
        // Taking the left hand would move LightHold to the right one. The heavy prop must keep the
        // left hand although it is the very hand being held.
        w.hold(handle, id);
        si.interactionPartCanChange = true;
        InteractionWorld::stepAt(si, 5);
        EXPECT_EQ(si.effectedCharacterPart, EffectedCharacterPart::LeftHand) << handle;
    }
}

TEST(InteractionKey, OnlyBelowTheHead) {
    // The heights 2.19 and 2.21 sit closely on either side of the head at 2.2, so the comparison
    // with the head decides and not some rough limit.
    for (auto [y, binds] : {std::pair{1.0f, true}, std::pair{2.19f, true}, std::pair{2.21f, false},
                            std::pair{3.0f, false}}) {
        InteractionWorld w;
        SnoozleInteraction& si = w.prop("Key");
        w.hold("LeftFootTarget", EffectorId::LeftFoot);
        const float head = w.character().characterHeadParent->position().y;
        // The table is written for a head at 2.2. If the fixture's rig changes, this stops the
        // test before the cases lose their meaning.
        ASSERT_NEAR(head, 2.2f, 1e-4f);
        Vec3 p = si.transform().position();
        // Height is the one thing that varies: x and z are kept, and the distance of 1.5 given
        // below lies inside the key's band of 0.5 to 2.5.
        si.transform().setPosition({p.x, y, p.z});
        InteractionWorld::stepAt(si, 1.5f);
        EXPECT_EQ(w.system().inInteraction(si.effector), binds) << "key at y " << y;
        if (binds) {
            EXPECT_FALSE(w.character()._followPath) << "the character stops for the key";
        }
    }
}

TEST(InteractionGate, WithoutTheKeyAfterTheRevealNothingHappens) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("Gate");
    auto& rig = *w.scene().findFirst<StateDrivenCamera>();
    w.hold("LeftFootTarget", EffectorId::LeftFoot);
    EventTrace::clear();
    // Distance 0 lies inside the gate's band of -3.5 to 0.5, so arriving without the key starts
    // the reveal.
    InteractionWorld::stepAt(si, 0);
    EXPECT_TRUE(si.keyRevealRunning());
    w.engine.runFrames(66);  // 1.1 s: the end view
    EXPECT_TRUE(si.keyShowed);
    EXPECT_EQ(rig.currentState(), "End");
    w.engine.runFrames(120);  // 2 s more: back to play, the character walks on
    EXPECT_FALSE(si.keyRevealRunning());
    EXPECT_EQ(rig.currentState(), "Game");
    EXPECT_TRUE(w.character()._followPath);

    // Ends the reach before the second part, so an interaction found afterwards must have been
    // started anew by the gate.
    w.system().stopInteraction(si.effector);
    // An unusual value used as a marker: if the gate wrote the weight during the steps below, 0.42
    // would not survive.
    w.controller()._ikEffector->positionWeight = 0.42f;
    // The gate stays in range for 300 steps. With the reveal already shown it must not start
    // again, stop the character or take the limb.
    for (int i = 0; i < 300; ++i)
        InteractionWorld::stepAt(si, 0);
    EXPECT_FALSE(w.system().inInteraction(si.effector));
    EXPECT_FLOAT_EQ(w.controller()._ikEffector->positionWeight, 0.42f);
    EXPECT_TRUE(w.character()._followPath);
    EXPECT_FALSE(si.keyRevealRunning());
    EXPECT_TRUE(si.gameObject().activeSelf());
    EXPECT_FALSE(w.character().canOpenGate) << "no key taken";
}

TEST(InteractionFlightProfile, SpeedFollowsTheDistanceFlown) {
    struct Case {
        float s, v, want;
    };
    const float length = 23;  // L/2.3 = 10, L/2 = 11.5
    // Four stretches for a length of 23. Up to 0.1 the given speed is kept, so 2 stays 2. Then it
    // is four times the distance: 5 gives 20. From 10 it equals the distance: 11.4 gives 11.4.
    // From 11.5 it is four times the distance again: 11.5 gives 46. The speed therefore drops from
    // about 40 to 10 at the first limit and jumps up at the second.
    const Case cases[] = {
        {0, 2, 2},   {0.1f, 2, 2},      {0.11f, 2, 0.44f}, {5, 2, 20},   {9.99f, 2, 39.96f},
        {10, 2, 10}, {11.4f, 2, 11.4f}, {11.5f, 2, 46},    {30, 2, 120},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InteractionFlight::speed(c.s, length, c.v), c.want) << "s = " << c.s;
}

TEST(InteractionFlightProfile, ThrownObjectFliesAlongItsPath) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("PickUp");
    BezierPath& path = *si.throwPath;
    const float length = path.length(), start = si.interactionPathSpeed;
    // A path of no real length would end the flight at once and the loop would check next to
    // nothing.
    ASSERT_GT(length, 1);
    si.releaseGrab = true;  // bound already: only the flight runs
    si.stopInteract = true;
    float s = 0, v = start;
    for (int i = 0; i < 500 && si.stopInteract; ++i) {
        si.onPhysicsStep();
        // Repeats the component's order: the speed comes from the distance before the step, then
        // the distance advances by it. The last speed is fed back in, which is what keeps the
        // start speed over the first 0.1; swapping the two lines would put the sums a step apart.
        v = InteractionFlight::speed(s, length, v);
        s += v * kStep;
        ASSERT_NEAR(si._distanceTravelled, s, 1e-4f);
        ASSERT_NEAR(si.interactionPathSpeed, v, 1e-4f);
        if (s < 0.1f) {
            EXPECT_FLOAT_EQ(si.interactionPathSpeed, start);
        }
        // In the step that passes the end the distance exceeds the path, so the position is
        // compared just for points still on it.
        if (s < length) {
            EXPECT_LT(glm::length(si.transform().position() - path.pointAtDistance(s)), 1e-4f);
        }
    }
    EXPECT_FALSE(si.stopInteract) << "the flight ends at the path's end";
    // The finished flight also switches the component off, so no further bind or flight runs on
    // this prop.
    EXPECT_FALSE(si.enabled());
}

TEST(InteractionDistance, OnlyWorldXCounts) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("Agent");
    si.enterOnce = true;  // keep the gun level out of it
    const Vec3 limb = si.interactedPart->transform().position();
    // The first three offsets have x = 0 and must give 0 however far away they are in y and z; the
    // last must give 1.5. Bands are therefore measured along the walking line alone.
    for (const Vec3 offset : {Vec3(0, 5, 0), Vec3(0, 0, 3), Vec3(0, -2, 7), Vec3(1.5f, 4, -2)}) {
        si.transform().setPosition(limb + offset);
        // The step is called directly because the test places the prop itself, at an offset that a
        // plain distance cannot express.
        si.onPhysicsStep();
        EXPECT_NEAR(si.distance, offset.x, 1e-5f) << offset.y << " " << offset.z;
    }
}

TEST(InteractionHold, LightHoldLetsGoWhenTheFingerLifts) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    w.hold("LeftFootTarget", EffectorId::LeftFoot);
    si.timer1 = 2;
    InteractionWorld::stepAt(si, 0.6f);
    ASSERT_TRUE(si.releaseGrab);
    ASSERT_TRUE(w.system().inInteraction(si.effector));
    // The finger is lifted while the prop stays at 0.6, still inside the band, so the let-go comes
    // from the finger and not from the distance.
    w.controller()._hasDetected = false;
    InteractionWorld::stepAt(si, 0.6f);
    EXPECT_FALSE(si.releaseGrab);
    EXPECT_FALSE(w.system().inInteraction(si.effector));
    EXPECT_FALSE(w.character().isInteract);
    EXPECT_EQ(si.interactionCount, 1);
    EXPECT_FALSE(si.stopInteract) << "the blend-out ran once in the same step";
    EXPECT_FALSE(si.onBoardingObject->activeSelf()) << "the hint waits for the second hold";
}

}  // namespace
}  // namespace snoozle

namespace snoozle {
namespace {

using test::InteractionWorld;

TEST(InteractionHold, HeavyObstacleLetsGoWhenItsOwnHandIsGrabbed) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("HeavyHold");
    w.hold("RightHandTarget", EffectorId::RightHand);  // the left hand holds the wardrobe
    // Past the 2 seconds that the heavy prop waits before its first bind.
    si.timer1 = 3;
    InteractionWorld::stepAt(si, 0.6f);
    ASSERT_TRUE(si.isHeavyObstacle);
    ASSERT_TRUE(w.character().tapToFall);
    // A second step with the same grip shows that the hold lasts while the finger has the other
    // hand.
    InteractionWorld::stepAt(si, 0.6f);
    EXPECT_TRUE(si.isHeavyObstacle) << "the other hand is held";
    // The finger now takes the hand that holds the wardrobe. One limb cannot serve both, so the
    // prop gives it up in the next step.
    w.hold("LeftHandTarget", EffectorId::LeftHand);
    InteractionWorld::stepAt(si, 0.6f);
    EXPECT_FALSE(si.isHeavyObstacle);
    EXPECT_FALSE(si.releaseGrab);
    EXPECT_FALSE(w.character().tapToFall);
    EXPECT_FALSE(si.enabled()) << "a heavy let-go switches the interaction off";
    EXPECT_FALSE(w.system().inInteraction(EffectorId::LeftHand)) << "released";
}

TEST(InteractionHold, HintShowsAfterTheSecondTimedLetGo) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("LightHold");
    // Both holds run on the same prop, since the count that brings up the hint has to carry over
    // from the first to the second.
    for (int hold = 1; hold <= 2; ++hold) {
        w.hold("LeftFootTarget", EffectorId::LeftFoot);
        si.timer1 = 2;
        InteractionWorld::stepAt(si, 0.6f);
        ASSERT_TRUE(si.releaseGrab) << "hold " << hold;
        si.lightWeightObstacle = false;  // only the timed let-go is left
        w.controller()._hasDetected = false;
        int steps = 0;
        while (si.releaseGrab && steps < 1000) {
            // At a distance of 5 the prop cannot bind again, so the count of steps measures a
            // single let-go.
            InteractionWorld::stepAt(si, 5);
            ++steps;
        }
        const int first = int(std::lround(si.releaseTimer / kStep));  // t > releaseTimer
        EXPECT_GE(steps, first) << "let go releaseTimer after the bind";
        EXPECT_LE(steps, first + 1) << "let go releaseTimer after the bind";
        EXPECT_EQ(si.interactionCount, hold);
        // After the first hold the hint must still be hidden; the second one shows it.
        EXPECT_EQ(si.onBoardingObject->activeSelf(), hold == 2);
        // Put back so that the next round binds as a light prop again.
        si.lightWeightObstacle = true;
    }
}

TEST(InteractionMess, SweepPushesWhatLiesAroundAndEnds) {
    InteractionWorld w;
    SnoozleInteraction& si = w.prop("Mess");
    w.hold("LeftFootTarget", EffectorId::LeftFoot);
    // Past the 5 seconds that the mess waits before its first bind.
    si.timer1 = 6;
    InteractionWorld::stepAt(si, 0.6f);
    auto body = [&](const char* name, float dx) {
        GameObject& go = w.scene().createObject(name);
        // The push comes as the object reaches the first placeholder.
        const Vec3 mid = si.targetPrefferedPositionPlaceHolder2->transform().position();
        // Both bodies lie half a unit below the centre. The cup at 0.5 aside is about 0.71 away
        // from it and the plate at 3 aside about 3.04, so the push radius has to fall between the
        // two.
        go.transform().setPosition(mid + Vec3(dx, -0.5f, 0));
        go.addComponent<BoxCollider>();
        Rigidbody& rb = go.addComponent<Rigidbody>();
        // Without gravity a body at rest stays at rest, so a velocity read at the end comes from
        // the push and not from falling.
        rb.setUseGravity(false);
        return Ref<Rigidbody>(&rb);
    };
    const Ref<Rigidbody> near = body("Cup", 0.5f), far = body("Plate", 3);
    // The bind happened in the step above, before the bodies were made, so they are in place
    // before the sweep moves through the frames below.
    ASSERT_TRUE(si.releaseGrab);
    EXPECT_FLOAT_EQ(w.controller()._ikEffector->positionWeight, 1);
    w.engine.runFrames(40);  // the 0.6 s reach is under way
    EXPECT_TRUE(si.releaseGrab) << "still sweeping";
    w.engine.runFrames(50);  // 1.5 s: swept to both placeholders, pushed, done
    EXPECT_FALSE(si.enabled());
    EXPECT_FALSE(si.releaseGrab);
    EXPECT_FALSE(w.character().isInteract);
    const Vec3 end = si.targetPrefferedPositionPlaceHolder->transform().position();
    // The sweep passes the second placeholder, where the push happens, and comes to rest at this
    // one, so the end position also proves the order of the two legs.
    EXPECT_LT(glm::length(si.interactionObject->transform().position() - end), 1e-3f);
    EXPECT_GT(near->velocity().z, 1) << "pushed along world forward";
    EXPECT_NEAR(glm::length(far->velocity()), 0, 1e-4f) << "outside the radius";
}

}  // namespace
}  // namespace snoozle
