// Path movement driven directly: each test sets the pull and the level's switches and steps
// PathMovement with a fixed frame time. Only the character's own frames (level.seconds) also
// run it, as in play.
#include <gtest/gtest.h>

#include "character/CharacterCanTurnNormalStateAfterPendulum.hpp"
#include "character/CheckDodgeLevelAim.hpp"
#include "character/CreateRope.hpp"
#include "character/DodgeLevelEnvironmentMovement.hpp"
#include "character/PathMovement.hpp"
#include "character/PendulumPathSelector.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/path/PathTestScene.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/render/LineRenderer.hpp"

namespace snoozle {
namespace {

constexpr float kDt = 1.0f / 60;

class PathMovementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        level.open();
    }
    void TearDown() override { Log::setEnabled(true); }
    SnoozleCharacter& ch() { return level.character(); }
    PlayerController& pc() { return level.controller(); }
    // Holds a limb with pull p measured from the hips (or the shoulder).
    void hold(float p, bool shoulder = false) {
        pc()._hasDetected = true;
        ch().pullDistance = p;
        ch().inputTarget = shoulder ? ch().characterShoulder : ch().characterHips;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            PathMovement(ch()).step(kDt);
    }
    PathTestScene level;
};

TEST_F(PathMovementTest, StartsFollowingAtMinusPointTwo) {
    EXPECT_TRUE(ch()._followPath);
    EXPECT_FLOAT_EQ(ch()._distanceTravelled, -0.2f);
    EXPECT_NEAR(ch().transform().position().x, -0.2f, 1e-4);
}

// No limb held: back at turnBaseSpeed, but only while at or ahead of the check point.
TEST_F(PathMovementTest, SlideBackStopsAtCheckPoint) {
    const struct {
        float checkPoint, lowest, highest;
    } kCases[] = {
        {0, -0.2f, -0.2f + kDt},  // all the way back to the start of play
        {-2, -2, -2 + kDt},       // just behind the check point
        {-4, -3, -3},             // behind it already: no move
    };
    for (const auto& c : kCases) {
        level.placeAt(-3);
        ch().checkPoint = c.checkPoint;
        ch().turnBaseSpeed = 1;
        pc()._hasDetected = false;
        steps(600);
        EXPECT_GE(ch()._distanceTravelled, c.lowest - 1e-4) << c.checkPoint;
        EXPECT_LE(ch()._distanceTravelled, c.highest + 1e-4) << c.checkPoint;
        EXPECT_NEAR(ch().transform().position().x, ch()._distanceTravelled, 1e-3);
    }
}

TEST_F(PathMovementTest, StunnedCharacterStandsStill) {
    level.placeAt(-3);
    ch().isStunned = true;
    pc()._hasDetected = false;
    steps(60);
    EXPECT_FLOAT_EQ(ch()._distanceTravelled, -3);
    EXPECT_EQ(ch().pathSpeed, 0);
}

// d per second under a hip pull: negative is forward. The bound -0.52 x M is strong.
TEST_F(PathMovementTest, HipPullThreshold) {
    const struct {
        float M, m, p, perSecond;
    } kCases[] = {
        {1, 1, -0.52f, -0.52f},                    // exactly the bound: dragged forward
        {1, 1, -0.52f + 0.01f, 0.49f},             // just weaker: gives way backwards at p + 1
        {1, 2, -0.8f, -1.6f},                      // speed scales with m
        {0.6f, 1, -0.35f, -0.35f},                 // improved controls: a shorter pull is strong
        {0.6f, 1.4f, -0.35f, -0.49f},              // ... at 0.35 x m
        {0.6f, 1, -0.52f * 0.6f, -0.52f * 0.6f},   // the scaled bound itself
        {0.6f, 1, -0.52f * 0.6f + 0.01f, 0.698f},  // just weaker than the scaled bound
    };
    for (const auto& c : kCases) {
        level.placeAt(-3);
        ch().checkPoint = 0;
        ch()._pullDistanceMultiplier = c.M;
        ch().pathSpeedMultiplier = c.m;
        hold(c.p);
        steps(60);
        EXPECT_NEAR(ch()._distanceTravelled, -3 + c.perSecond, 1e-3) << c.M << " " << c.p;
        EXPECT_NEAR(ch().pathSpeed, std::abs(c.perSecond), 1e-4) << c.M << " " << c.p;
        EXPECT_NEAR(ch().hipMinPullDistance, -0.52f * c.M, 1e-6);
    }
}

// A shoulder pull past its bound drags at twice the pull; a weak one only creeps.
TEST_F(PathMovementTest, ShoulderPull) {
    level.placeAt(-3);
    ch().checkPoint = 0;
    hold(-0.2f, true);
    steps(60);
    EXPECT_NEAR(ch()._distanceTravelled, -3.4f, 1e-3);
    EXPECT_NEAR(ch().pathSpeed, 0.4f, 1e-4);
}

// Giving way never passes the check point: at d = checkPoint nothing moves.
TEST_F(PathMovementTest, WeakPullKeepsCheckPoint) {
    level.placeAt(-3);
    ch().checkPoint = -3;
    hold(-0.3f);
    steps(60);
    EXPECT_FLOAT_EQ(ch()._distanceTravelled, -3);
}

TEST_F(PathMovementTest, StopModeNeverPassesPathEnd) {
    ch().characterStopLevel = true;
    const float L = level.path().length();
    level.placeAt(0.5f - L);
    hold(-1);
    for (int i = 0; i < 120; ++i) {
        PathMovement(ch()).step(kDt);
        ASSERT_GE(ch()._distanceTravelled, 0.2f - L - 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(ch()._distanceTravelled, 0.2f - L);
    EXPECT_EQ(ch().pathSpeed, 0);
    EXPECT_NEAR(ch().transform().position().x, -L + 0.2f, 1e-3);
}

// Stop mode: hips drag from -0.22, the shoulder from -0.3; weaker pulls creep by p.
TEST_F(PathMovementTest, StopModePulls) {
    const struct {
        float p;
        bool shoulder;
        float perSecond;
    } kCases[] = {{-0.22f, false, -0.22f}, {-0.21f, false, -0.21f}, {0.1f, false, 0.1f},
                  {-0.8f, false, -0.8f},   {-0.3f, true, -0.3f},    {-0.29f, true, 0},
                  {0.2f, true, 0.2f}};
    ch().broomLevel = true;
    for (const auto& c : kCases) {
        level.placeAt(-3);
        ch().checkPoint = 0;
        hold(c.p, c.shoulder);
        steps(60);
        EXPECT_NEAR(ch()._distanceTravelled, -3 + c.perSecond, 1e-3) << c.p << c.shoulder;
    }
}

// Back from a swing: put where it hangs, or at -0.5 right at the path's end; touches wait for
// the move there. Nothing is held, so over the next frames the character's own path movement
// slides it back at its base speed (a swing level ignores the check point).
TEST_F(PathMovementTest, ReturnFromSwing) {
    pc().pendulumLevel = true;
    ch().turnBaseSpeed = 0.4f;
    const struct { float x, d; } kCases[] = {{0, -0.5f}, {-4, -4}, {-7.5f, -7.5f}};
    for (const auto& c : kCases) {
        pc()._hasDetected = false;
        pc().canHold = true;
        ch().checkPoint = 0;
        ch().transform().setPosition(Vec3(c.x, 1, 0));
        ch().pendulumOpen = true;
        PathMovement(ch()).step(0);
        EXPECT_NEAR(ch()._distanceTravelled, c.d, 1e-3) << c.x;
        EXPECT_FALSE(ch().pendulumOpen);
        EXPECT_FALSE(pc().canHold);
        level.seconds(0.25);
        EXPECT_TRUE(pc().canHold) << c.x;
        const float slid = c.d + 0.4f * 0.25f;
        EXPECT_NEAR(ch()._distanceTravelled, slid, 1e-3) << c.x;
        EXPECT_NEAR(ch().transform().position().x, slid, 1e-3) << c.x;
    }
}

// In a swing level on the ground the rule runs twice a frame and ignores the check point.
TEST_F(PathMovementTest, SwingLevelGroundPullRunsTwice) {
    pc().pendulumLevel = true;
    level.placeAt(-3);
    ch().checkPoint = -5;
    hold(-0.6f);
    steps(60);
    EXPECT_NEAR(ch()._distanceTravelled, -3 - 1.2f, 1e-3);
}

TEST_F(PathMovementTest, SwingingPullDragsForward) {
    pc().pendulumLevel = true;
    pc().canPendulum = true;
    level.placeAt(-3);
    hold(-0.5f);
    steps(60);
    EXPECT_NEAR(ch()._distanceTravelled, -3.5f, 1e-3);
}

TEST(PendulumPathSelectorTest, Windows) {
    const struct {
        float dx, e, a, b;
        bool in;
    } kCases[] = {{0.5f, 1, 2, 2, true},  {-1.5f, 1, 2, 2, false},  {1.5f, 1, 2, 2, false},
                  {-0.5f, 1, 2, 2, true}, {0.9f, 1, 1.5f, 3, true}, {2.1f, 1, 1.5f, 3, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(PendulumPathSelector::inWindow(c.dx, c.e, c.a, c.b), c.in) << c.dx;
}

TEST_F(PathMovementTest, SelectorKeepsNearPathAndStops) {
    ch().pendulumPathDistanceEffector = 1;
    ch().transform().setPosition(Vec3(0.5f, 1, 0));
    BezierPath* before = ch().levelPath.get();
    PendulumPathSelector(ch()).apply();
    EXPECT_TRUE(ch().characterStopLevel);
    EXPECT_EQ(ch().levelPath.get(), before);
}

TEST_F(PathMovementTest, SelectorFallsBackToFirstSwingPath) {
    GameObject& other = level.engine.scene().createObject("Other");
    auto& swingPath = other.addComponent<BezierPath>();
    ch().pendulumPaths = {&swingPath};
    ch().pendulumPathDistanceEffector = 1;
    ch().transform().setPosition(Vec3(5, 1, 0));  // far from every path
    PendulumPathSelector(ch()).apply();
    EXPECT_EQ(ch().levelPath.get(), &swingPath);
    EXPECT_TRUE(CharacterCanTurnNormalStateAfterPendulum(ch()).answer());
}

TEST_F(PathMovementTest, DodgeAimAllOutOfAimShoot) {
    ch().canShoot = true;
    pc().canHold = true;
    std::vector<DodgeAim> enemies(3, DodgeAim{true, false});
    enemies[1].notInAim = false;
    CheckDodgeLevelAim(ch()).apply(enemies);
    EXPECT_EQ(ch().aimIndex, 0);
    EXPECT_FALSE(enemies[0].canShoot);
    enemies[1].notInAim = true;
    CheckDodgeLevelAim(ch()).apply(enemies);
    for (const DodgeAim& e : enemies)
        EXPECT_TRUE(e.canShoot);
    EXPECT_EQ(ch().aimIndex, 0);
    EXPECT_FALSE(ch().canShoot);
    EXPECT_FALSE(pc().canHold);
}

// The rope is drawn only in vertical-transport levels, from the rope object to its end point.
TEST_F(PathMovementTest, RopeFollowsItsEnds) {
    Scene& s = level.engine.scene();
    GameObject& rope = s.createObject("Rope");
    auto& line = rope.addComponent<LineRenderer>();
    line.setWidth(0.5f, 0.5f);
    GameObject& end = s.createObject("RopeEnd");
    ch().rope = &rope;
    ch().ropeEndPoint = &end.transform();
    rope.transform().setPosition(Vec3(1, 2, 3));
    end.transform().setPosition(Vec3(1, 5, 3));
    CreateRope(ch()).apply();
    EXPECT_EQ(line.positionCount(), 0) << "not a vertical-transport level";
    pc().pathYTransportLevel = true;
    CreateRope(ch()).apply();
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_FLOAT_EQ(line.startWidth, 0.1f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.1f);
    EXPECT_TRUE(math::approx(line.position(0), Vec3(1, 2, 3)));
    end.transform().setPosition(Vec3(0, 9, 0));
    CreateRope(ch()).apply();
    EXPECT_TRUE(math::approx(line.position(1), Vec3(0, 9, 0)));
}

TEST_F(PathMovementTest, DodgeEnvironmentSlidesAlongZOverThreeSeconds) {
    GameObject& env = level.engine.scene().createObject("Environment");
    env.transform().setPosition(Vec3(2, 0, 1));
    ch().environment = &env.transform();
    DodgeLevelEnvironmentMovement(ch()).apply(-4);
    level.seconds(1.5);
    EXPECT_GT(env.transform().position().z, -3);
    EXPECT_LT(env.transform().position().z, 1);
    level.seconds(1.6);
    EXPECT_TRUE(math::approx(env.transform().position(), Vec3(2, 0, -3)));
}

}  // namespace
}  // namespace snoozle
