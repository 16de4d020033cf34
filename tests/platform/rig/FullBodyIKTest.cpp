/*
 * Drives a plain biped through its full-body IK and the interaction system on top of it, and
 * checks the resulting bone positions. A test sets an effector's target and weight, runs a frame
 * and reads the bones, so a changed effector shows only after the next frame. Effectors keep their
 * settings until they are written again, and later steps of a test build on that. Interactions
 * write to the same effectors over time: they raise the weight during a reach, hold at its end,
 * and on a stop put back the earlier target unless someone else has taken the limb.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/rig/BipedFixture.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionObject.hpp"
#include "platform/rig/InteractionSystem.hpp"

namespace snoozle::test {
namespace {

// Counts the reach-end events it receives.
class Grabbed : public Component {
    SNOOZLE_COMPONENT(Grabbed, Component)
  public:
    int calls = 0;
    void reached() { ++calls; }
    // Registers the method under the name that an InteractionObject's events list uses, so
    // "OnReached" there ends up in reached().
    static void describe(TypeBuilder<Grabbed>& b) { b.method("OnReached", &Grabbed::reached); }
};

class FullBodyIKTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.loadScene([](Scene& s) {
            GameObject& rig = buildBiped(s);
            // With no body pull the shoulders stay where they are, so the reach tests measure the
            // arm alone. Tests about the pull set it themselves.
            rig.addComponent<FullBodyIK>().bodyPull = 0;
            rig.addComponent<InteractionSystem>();
            s.createObject("Target");
            GameObject& cup = s.createObject("Cup");
            cup.addComponent<InteractionObject>();
            cup.addComponent<Grabbed>();
            // From here on two objects are called RightHand, this one 5 cm above the cup's origin
            // and the rig's hand bone, so tests get the bone through ik->bone and not by searching
            // the scene.
            s.createObject("RightHand", &cup.transform())
                .transform()
                .setLocalPosition({0, 0.05f, 0});
        });
        engine.frame(1.0 / 60);
        ik = engine.scene().findFirst<FullBodyIK>();
        target = &engine.scene().findObject("Target")->transform();
        // A fatal failure in SetUp keeps the test body from running, so tests can use ik and its
        // bones without checking them again.
        ASSERT_TRUE(ik->complete());
    }
    // World position as the last frame left it. The bone is dereferenced unchecked, so the name
    // must be one the rig has.
    Vec3 at(const char* bone) { return ik->bone(bone)->position(); }
    // The target and weight stay set afterwards, so further frames keep solving for the same goal.
    void reachRightHand(Vec3 goal, float weight = 1) {
        target->setPosition(goal);
        Effector& hand = ik->effector(EffectorId::RightHand);
        hand.target = Ref<Transform>(target);
        hand.positionWeight = weight;
        engine.frame(1.0 / 60);
    }
    // How far the elbow sits from the shoulder-hand line, signed along the usual bend (back).
    float elbowBack() {
        const Vec3 a = at("RightUpperArm"), b = at("RightLowerArm"), c = at("RightHand");
        // Takes away the part of the upper arm that runs along the shoulder-hand line; what is
        // left is the elbow's offset from it. With the shoulder at the origin, the elbow at (0,
        // -0.28, -0.1) and the hand at (0, -0.5, 0), the offset is (0, 0, -0.1) and the result
        // 0.1, so positive means bent back. The shoulder and hand must not coincide, or the
        // direction cannot be normalised.
        const Vec3 dir = glm::normalize(c - a);
        const Vec3 off = (b - a) - dir * glm::dot(b - a, dir);
        return -off.z;
    }
    Engine engine;
    Ref<FullBodyIK> ik;
    Transform* target = nullptr;
};

TEST_F(FullBodyIKTest, ReachableTargetsAreReachedWithTheElbowBendingBack) {
    // In the fixture's rest pose the right upper arm starts at (0.18, 1.4, 0) and the arm is 0.54
    // m long. These goals lie about 0.31 to 0.52 m away, from well bent to nearly straight.
    const Vec3 targets[] = {{0.3f, 1.2f, 0.2f},
                            {0.5f, 1.0f, 0.1f},
                            {0.2f, 1.5f, 0.3f},
                            {0.25f, 0.9f, -0.1f},
                            {0.1f, 1.3f, 0.35f}};
    for (const Vec3& goal : targets) {
        reachRightHand(goal);
        EXPECT_LT(glm::distance(at("RightHand"), goal), 0.02f) << goal.x << " " << goal.y;
        EXPECT_GT(elbowBack(), 0) << "the elbow must not flip forward";
    }
}

TEST_F(FullBodyIKTest, UnreachableTargetStretchesTheArmTowardsItWithoutSnapping) {
    const Vec3 shoulder = at("RightUpperArm");
    // Two metres away against an arm of 0.28 + 0.26 = 0.54 m.
    const Vec3 goal = shoulder + glm::normalize(Vec3(1, 0.2f, 0.5f)) * 2.0f;
    reachRightHand(goal);
    const float reach = glm::distance(shoulder, at("RightHand"));
    // The arm must stop just short of its full 0.54 m: a fully straight arm has no bend side left
    // for the elbow check below. Staying above 0.53 m shows that it still stretches.
    EXPECT_LT(reach, 0.54f);
    EXPECT_GT(reach, 0.53f);
    const Vec3 toHand = glm::normalize(at("RightHand") - shoulder);
    // A cosine of 0.9999 allows about 0.8 degrees between the arm and the direction to the goal.
    EXPECT_GT(glm::dot(toHand, glm::normalize(goal - shoulder)), 0.9999f);
    EXPECT_GT(elbowBack(), 0) << "a near-straight arm keeps its bend side";
}

TEST_F(FullBodyIKTest, WeightZeroLeavesTheAnimatedPoseUntouchedAndNothingDrifts) {
    // Local rotations of the whole scene before an effector is used, as the pose to compare with
    // at weight 0.
    std::vector<std::pair<Transform*, Quat>> before;
    engine.scene().forEachObject([&](GameObject& go) {
        before.emplace_back(&go.transform(), go.transform().localRotation());
    });
    reachRightHand({0.4f, 1.3f, 0.3f}, 0);
    // Exact equality: at weight 0 the solver may not even rewrite a rotation with rounding. After
    // a real solve, further down, a small angle is allowed.
    for (auto& [t, q] : before)
        EXPECT_EQ(t->localRotation(), q) << t->name();

    reachRightHand({0.4f, 1.3f, 0.3f}, 1);
    const Vec3 once = at("RightHand");
    const Quat elbow = ik->bone("RightLowerArm")->localRotation();
    // The goal does not change, so a solve that started from its own last result instead of the
    // animated pose would creep over 100 frames.
    engine.runFrames(100);
    EXPECT_LT(glm::distance(at("RightHand"), once), 1e-5f);
    EXPECT_LT(math::angle(ik->bone("RightLowerArm")->localRotation(), elbow), 1e-3f);
    ik->effector(EffectorId::RightHand).positionWeight = 0;
    engine.frame(1.0 / 60);
    for (auto& [t, q] : before)
        EXPECT_LT(math::angle(t->localRotation(), q), 1e-3f) << t->name();
}

TEST_F(FullBodyIKTest, BodyEffectorMovesThePelvisAndKeepsTheFeetPlanted) {
    const Vec3 foot = at("LeftFoot");
    target->setPosition({0, 0.85f, 0.1f});
    Effector& body = ik->effector(EffectorId::Body);
    body.target = Ref<Transform>(target);
    body.positionWeight = 0.5f;
    engine.frame(1.0 / 60);
    // Half weight moves the hips half way from (0, 1, 0) to (0, 0.85, 0.1), which is (0, 0.925,
    // 0.05).
    EXPECT_LT(glm::distance(at("Hips"), Vec3(0, 0.925f, 0.05f)), 1e-4f);
    EXPECT_LT(glm::distance(at("LeftFoot"), foot), 0.02f);
    body.maintainRelativePositionWeight = 0;
    // Now the foot keeps its place relative to the body instead of the ground, so it takes on the
    // hips' whole move of (0, -0.075, 0.05).
    ik->effector(EffectorId::LeftFoot).maintainRelativePositionWeight = 1;
    engine.frame(1.0 / 60);
    EXPECT_LT(glm::distance(at("LeftFoot"), foot + Vec3(0, -0.075f, 0.05f)), 0.02f);
}

// Goals out of reach drag the body by a share of their excess, and never further than the
// rig's limit however far the goal is.
TEST_F(FullBodyIKTest, GoalsOutOfReachPullTheBodyAsFarAsTheLimit) {
    ik->bodyPull = 0.5f;
    const Vec3 hips = at("Hips");
    reachRightHand({2, 1.3f, 0});
    EXPECT_GT(at("Hips").x, hips.x + 0.3f);
    EXPECT_LT(at("Hips").x, hips.x + ik->maxBodyPull + 1e-4f);
    reachRightHand({8, 1.3f, 0});
    EXPECT_NEAR(glm::distance(at("Hips"), hips), ik->maxBodyPull, 1e-3f) << "held at the limit";
    // Zero means unlimited, not no pull. The goal is about 7.3 m beyond the arm's reach and half
    // of that is some 3.6 m, so the hips must pass the 2 m checked here.
    ik->maxBodyPull = 0;
    reachRightHand({8, 1.3f, 0});
    EXPECT_GT(at("Hips").x, hips.x + 2) << "no limit";
}

// A let-go takes its time by how far the solve carried the limb: a hand held a metre from its
// animated place goes home over 1 / releaseSpeed seconds, one barely moved in the shortest time.
TEST_F(FullBodyIKTest, ReleaseTimeGrowsWithHowFarTheLimbWasCarried) {
    const Vec3 animated = at("RightHand");
    // The second argument is the shortest time allowed, and it is returned as it is while the limb
    // has not been displaced.
    EXPECT_FLOAT_EQ(ik->releaseSeconds(EffectorId::RightHand, 0.4f), 0.4f) << "nothing held";
    reachRightHand(animated + Vec3(0, 0.05f, 0));
    EXPECT_NEAR(ik->displacement(EffectorId::RightHand), 0.05f, 0.005f);
    EXPECT_FLOAT_EQ(ik->releaseSeconds(EffectorId::RightHand, 0.4f), 0.4f) << "a short pull";
    // With the body pulled along, the hand travels further than the arm alone could take it. Its
    // displacement has to count that too, and the distance over releaseSpeed then exceeds the 0.4
    // s minimum.
    ik->bodyPull = 0.5f;
    reachRightHand({2, 1.3f, 0});
    const float carried = glm::distance(at("RightHand"), animated);
    EXPECT_NEAR(ik->displacement(EffectorId::RightHand), carried, 0.01f) << "the body's pull too";
    EXPECT_NEAR(ik->displacement(EffectorId::Body), ik->maxBodyPull, 1e-3f);
    EXPECT_NEAR(ik->releaseSeconds(EffectorId::RightHand, 0.4f), carried / ik->releaseSpeed, 0.01f);
    // The left foot has no goal of its own, yet it reports the body's full pull.
    EXPECT_FLOAT_EQ(ik->displacement(EffectorId::LeftFoot), ik->maxBodyPull) << "moved along";
}

TEST_F(FullBodyIKTest, EffectorHandlesKeepTheirIdentityAndReadNullWithTheirRig) {
    EffectorRef a = ik->ref(EffectorId::LeftHand);
    EffectorRef b = ik->ref(EffectorId::LeftHand);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == ik->ref(EffectorId::LeftFoot));
    EXPECT_EQ(a.get(), &ik->effector(EffectorId::LeftHand));
    a->positionWeight = 3;  // stored as written, clamped when solving
    EXPECT_EQ(ik->effector(EffectorId::LeftHand).positionWeight, 3);
    // The frame after this carries the removal through. From then on the handle tests false and
    // using it throws, so code holding a handle can outlive the rig; ik itself is not used again.
    engine.scene().destroy(ik->gameObject());
    engine.frame(1.0 / 60);
    EXPECT_FALSE(a);
    EXPECT_THROW(a->positionWeight = 1, NullReferenceError);
}

TEST_F(FullBodyIKTest, InteractionsReachHoldPickUpAndLetGo) {
    auto* system = engine.scene().findFirst<InteractionSystem>();
    auto* cup = engine.scene().findFirst<InteractionObject>();
    cup->reachDuration = 0.5f;
    cup->pickUp = true;
    cup->events = {"OnReached"};
    cup->transform().setPosition({0.3f, 1.1f, 0.25f});
    Transform* previous = &engine.scene().createObject("Finger").transform();
    // A target set beforehand, so that the stop at the end has something to put back.
    ik->effector(EffectorId::RightHand).target = Ref<Transform>(previous);

    EXPECT_TRUE(system->startInteraction(EffectorId::RightHand, *cup));
    EXPECT_FALSE(system->startInteraction(EffectorId::RightHand, *cup)) << "busy, no interrupt";
    // 15 frames of 1/60 s are 0.25 s of the 0.5 s reach, and easing leaves the midpoint at 0.5.
    // The 20 frames further on bring it to 0.58 s, past the end, where the interaction pauses and
    // holds.
    engine.runFrames(15);  // a quarter second: half way, eased
    EXPECT_NEAR(ik->effector(EffectorId::RightHand).positionWeight, 0.5f, 0.02f);
    EXPECT_FALSE(system->isPaused(EffectorId::RightHand));
    engine.runFrames(20);
    EXPECT_TRUE(system->isPaused(EffectorId::RightHand));
    EXPECT_EQ(cup->transform().parent(), ik->bone("RightHand")) << "picked up";
    EXPECT_EQ(engine.scene().findFirst<Grabbed>()->calls, 1);
    EXPECT_LT(glm::distance(at("RightHand"), cup->targetFor(EffectorId::RightHand).position()),
              0.02f);
    EXPECT_TRUE(system->startInteraction(EffectorId::RightHand, *cup, true)) << "interrupt";

    EXPECT_TRUE(system->stopInteraction(EffectorId::RightHand));
    EXPECT_FALSE(system->stopInteraction(EffectorId::RightHand));
    EXPECT_FALSE(system->inInteraction(EffectorId::RightHand));
    EXPECT_EQ(ik->effector(EffectorId::RightHand).positionWeight, 0);
    // The interaction was started twice, the second time over a running one. The restart must not
    // take the cup's target for the earlier one, or the stop would leave the hand aimed at the
    // cup.
    EXPECT_EQ(ik->effector(EffectorId::RightHand).target.get(), previous);
}

// An object out of the hand's reach still goes into the hand when it is picked up: carried at
// the distance the hand fell short by, it would trail along wherever the hand went.
TEST_F(FullBodyIKTest, APickedUpObjectLandsInTheHandThatFellShortOfIt) {
    auto* system = engine.scene().findFirst<InteractionSystem>();
    auto* cup = engine.scene().findFirst<InteractionObject>();
    cup->reachDuration = 0.2f;
    cup->pickUp = true;
    // About 3 m from the shoulder and the body does not pull, so the hand ends far short of the
    // cup. The 20 frames last 0.33 s, longer than the 0.2 s reach.
    cup->transform().setPosition({2.5f, 0.2f, 1.5f});
    ASSERT_TRUE(system->startInteraction(EffectorId::RightHand, *cup));
    engine.runFrames(20);
    ASSERT_TRUE(system->isPaused(EffectorId::RightHand));
    EXPECT_EQ(cup->transform().parent(), ik->bone("RightHand"));
    // Far tighter than the 2 cm allowed for a solved reach: the pick-up moves the cup so that its
    // grip point sits on the hand, whatever gap was left.
    EXPECT_LT(glm::distance(cup->targetFor(EffectorId::RightHand).position(), at("RightHand")),
              1e-4f);
}

// A limb taken over during its reach (a finger grabbed it) stays with the new holder when the
// reach is stopped, whether by the game or by switching the system off.
TEST_F(FullBodyIKTest, StoppingAReachLeavesALimbTakenOverMeanwhile) {
    auto* system = engine.scene().findFirst<InteractionSystem>();
    auto* cup = engine.scene().findFirst<InteractionObject>();
    Transform* finger = &engine.scene().createObject("Finger").transform();
    for (const bool switchOff : {false, true}) {
        system->setEnabled(true);
        ASSERT_TRUE(system->startInteraction(EffectorId::RightHand, *cup));
        engine.runFrames(40);
        Effector& hand = ik->effector(EffectorId::RightHand);
        // Writes to the effector directly, as another holder would, while the interaction is still
        // running.
        hand.target = Ref<Transform>(finger);
        hand.positionWeight = 1;
        if (switchOff)
            system->setEnabled(false);
        else
            EXPECT_TRUE(system->stopInteraction(EffectorId::RightHand));
        EXPECT_FALSE(system->inInteraction(EffectorId::RightHand));
        // The interaction has ended, but since the target is no longer the one it set, both target
        // and weight stay as the new holder wrote them.
        EXPECT_EQ(hand.target.get(), finger) << switchOff;
        EXPECT_EQ(hand.positionWeight, 1) << switchOff;
    }
}

// A switched-off system holds no limb: a running reach is let go at once, with the earlier
// target back, and no new reach starts until it is on again.
TEST_F(FullBodyIKTest, DisabledInteractionsLetGoAndStartNothing) {
    auto* system = engine.scene().findFirst<InteractionSystem>();
    auto* cup = engine.scene().findFirst<InteractionObject>();
    cup->reachDuration = 0.5f;
    cup->transform().setPosition({0.3f, 1.1f, 0.25f});
    Transform* previous = &engine.scene().createObject("Finger").transform();
    ik->effector(EffectorId::RightHand).target = Ref<Transform>(previous);
    ASSERT_TRUE(system->startInteraction(EffectorId::RightHand, *cup));
    engine.runFrames(40);
    ASSERT_TRUE(system->isPaused(EffectorId::RightHand));

    // Takes effect within the call: the checks below run without a frame in between.
    system->setEnabled(false);
    EXPECT_FALSE(system->inInteraction(EffectorId::RightHand));
    EXPECT_EQ(ik->effector(EffectorId::RightHand).positionWeight, 0);
    EXPECT_EQ(ik->effector(EffectorId::RightHand).target.get(), previous);
    EXPECT_FALSE(system->startInteraction(EffectorId::LeftHand, *cup));
    // A reach that was only hidden and not ended would raise the weight again in these frames.
    engine.runFrames(5);
    EXPECT_EQ(ik->effector(EffectorId::RightHand).positionWeight, 0) << "nothing writes it back";

    system->setEnabled(true);
    EXPECT_TRUE(system->startInteraction(EffectorId::LeftHand, *cup));
}

}  // namespace
}  // namespace snoozle::test
