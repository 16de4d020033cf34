// The opening steps of the data-driven cinematic in a code-built level: when control comes
// back, how long the other character takes, what an empty camera trigger does, where a path
// run ends, and how skipping speeds it all up.
#include <gtest/gtest.h>

#include <cmath>

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicTestScene.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

constexpr double kFrames = 3 * CinematicTestScene::kDt;  // tween and routine frame lag

class OpeningStepsTest : public ::testing::Test {
  protected:
    void TearDown() override { Time::setTimeScale(1); }
};

// A step where "Other" stands and talks for `duration` (no walk points): its reply, and the
// hand-over when it is the last step, come at dialogueDelay + duration + 0.5 s.
CinematicTargets talkStep(CinematicController& c, float dialogueDelay, float duration) {
    CinematicTargets t = CinematicTestScene::movePos(dialogueDelay, duration);
    t.charModel = CinematicTestScene::find(c, "Other");
    t.cinematicCharacterDialogueText = "Hi there";
    t.dialogueText = "Hello";
    return t;
}

// A step without another character: it hands over at dialogueDelay + camera delay + 1 s.
CinematicTargets ownStep(float dialogueDelay, float cameraDelay) {
    CinematicTargets t = CinematicTestScene::movePos(dialogueDelay, 1);
    t.cinematicCameraStartDelay = cameraDelay;
    t.dialogueText = "Morning";
    return t;
}

struct HandOverCase {
    const char* name;
    bool talkFirst;  ///< the talk step comes first in the list, the own step second
    bool withUI;
    double handOver;  ///< seconds from the level start
};

const HandOverCase kHandOvers[] = {
    {"own step last", true, true, 3.0},
    {"talk step last", false, true, 2.0},
    {"no level interface", true, false, 3.0},
};

TEST_F(OpeningStepsTest, OnlyTheLastStepHandsOverAndNeverBefore) {
    for (const HandOverCase& c : kHandOvers) {
        SCOPED_TRACE(c.name);
        CinematicTestScene level;
        level.open({.withUI = c.withUI}, [&](CinematicController& cc) {
            CinematicTargets talk = talkStep(cc, 0.5f, 1), own = ownStep(0, 2);
            cc.startGameCinematicTargets =
                c.talkFirst ? std::vector{talk, own} : std::vector{own, talk};
        });
        EXPECT_FALSE(level.controller().canHold) << "no control while the cinematic opens";
        const double took = level.until([&] { return level.controller().canHold; });
        EXPECT_NEAR(took + CinematicTestScene::kDt, c.handOver, kFrames);
        if (c.withUI) {
            EXPECT_TRUE(level.ui().timerCanCount);
        }
        EXPECT_FALSE(level.character().isInteract);
        level.seconds(0.6);
        EXPECT_FLOAT_EQ(level.marker().localScale().x, 0.25f) << "markers grow in";
        // The other step ending later changes nothing: control taken away stays away.
        level.controller().canHold = false;
        level.seconds(1.5);
        EXPECT_FALSE(level.controller().canHold);
    }
}

struct WalkCase {
    bool walkPoints;
    double speaks;  ///< the line is in the balloon as it starts to open (dialogueDelay 1 s +
                    ///< wait): a balloon never grows empty
};

TEST_F(OpeningStepsTest, TheOtherCharacterSpeaksAtOnceOrAfterWalkingIn) {
    for (const WalkCase c : {WalkCase{false, 1.0}, WalkCase{true, 3.0}}) {
        SCOPED_TRACE(c.walkPoints ? "with walk points" : "standing");
        CinematicTestScene level;
        level.open({}, [&](CinematicController& cc) {
            CinematicTargets t = talkStep(cc, 1, 2);
            if (c.walkPoints)
                t.movecharacterPos = {CinematicTestScene::find(cc, "Point0"),
                                      CinematicTestScene::find(cc, "Point1")};
            cc.startGameCinematicTargets = {t};
        });
        const double took = level.until([&] { return level.balloonLine().text() == "Hi there"; });
        EXPECT_NEAR(took + CinematicTestScene::kDt, c.speaks, kFrames);
        EXPECT_FLOAT_EQ(level.cinematic().waitDuration, c.walkPoints ? 2.0f : 0.0f);
        if (c.walkPoints) {
            const Vec3 at = level.object("Other").transform().position();
            EXPECT_NEAR(at.x, 2.0f, 1e-4f) << "walked to entry 0 in 1.8 s";
        }
        EXPECT_EQ(level.cinematic().startGameCinematicTargets[0].conditionIndex, 0);
        level.seconds(3.2);
        EXPECT_EQ(level.cinematic().startGameCinematicTargets[0].conditionIndex, 1);
        EXPECT_EQ(level.line().text(), "Hello") << "the reply follows the balloon";
    }
}

struct CameraCase {
    const char* trigger;
    float cameraDelay;
    double cleared;  ///< playCinematic clears (talk set up at 0.5 s, plus the camera delay)
    const char* state;
};

TEST_F(OpeningStepsTest, AnEmptyCameraTriggerClearsPlayCinematicAtOnceAndFiresNothing) {
    const CameraCase cases[] = {{"", 0.8f, 0.5, "OnGameCamera"}, {"Talk", 0.8f, 1.3, "TalkCamera"}};
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::string("trigger '") + c.trigger + "'");
        CinematicTestScene level;
        level.open({}, [&](CinematicController& cc) {
            CinematicTargets t = talkStep(cc, 0.5f, 3);
            t.cinematicCameraTrigger = c.trigger;
            t.cinematicCameraStartDelay = c.cameraDelay;
            cc.startGameCinematicTargets = {t};
        });
        EXPECT_TRUE(level.character().playCinematic);
        const double took = level.until([&] { return !level.character().playCinematic; });
        EXPECT_NEAR(took + CinematicTestScene::kDt, c.cleared, kFrames);
        level.seconds(0.1);
        EXPECT_EQ(level.rig().currentState(), c.state);
        EXPECT_FALSE(level.controller().canHold) << "the talk is still on";
    }
}

TEST_F(OpeningStepsTest, ThePathRunEndsOnTheFirstFrameAtOrBelowItsEnd) {
    CinematicTestScene level;
    level.open({}, [](CinematicController& cc) {
        CinematicTargets t = CinematicTestScene::pathStep(cc, 0, 0.5f);
        t.animTrigger = {"Run", "Go", "Stop"};
        cc.startGameCinematicTargets = {t};
    });
    const uint64_t onGame = EventTrace::count("OnGame");
    const double begins = level.until([&] { return level.character().cinematicOn; });
    EXPECT_NEAR(begins + CinematicTestScene::kDt, 2.2, kFrames) << "2 x 0 + 0.5 + 1.7 s";
    EXPECT_EQ(EventTrace::count("OnGame"), onGame + 1);
    SnoozleCharacter& ch = level.character();
    EXPECT_FLOAT_EQ(ch.pathSpeed, 2) << "the step's path speed";
    const float end = 0.5f - level.cinePath().length();
    float last = ch._distanceTravelled;
    int frames = 0;
    while (ch.cinematicOn && frames < 1000) {
        last = ch._distanceTravelled;
        const Vec3 expected = level.cinePath().pointAtDistance(last);
        EXPECT_NEAR(glm::length(ch.transform().position() - expected), 0, 1e-4f);
        level.seconds(CinematicTestScene::kDt);
        ++frames;
    }
    EXPECT_GT(last, end) << "the frame before still ran";
    EXPECT_LE(last - 2 * float(CinematicTestScene::kDt), end + 1e-5f) << "this frame reached it";
    EXPECT_FLOAT_EQ(ch._distanceTravelled, SnoozleCharacter::kStartDistance);
    EXPECT_FALSE(ch.playCinematic);
    EXPECT_TRUE(ch._followPath);
    EXPECT_TRUE(level.controller().canHold) << "the last step's run hands over";
    EXPECT_TRUE(level.ui().timerCanCount);
}

struct SkipCase {
    float timeScale, multiplier;
};

// Real (unscaled) seconds from level start to the run, and of the run itself.
std::pair<double, double> pathTimes(const SkipCase& c) {
    CinematicTestScene level;
    level.open({}, [](CinematicController& cc) {
        cc.startGameCinematicTargets = {CinematicTestScene::pathStep(cc, 0.2f, 0.5f)};
    });
    Time::setTimeScale(c.timeScale);  // what the skip button does
    level.character().cinematicPathSpeedMultiplier = c.multiplier;
    const double toRun = level.until([&] { return level.character().cinematicOn; });
    const double run = level.until([&] { return !level.character().cinematicOn; });
    Time::setTimeScale(1);
    return {toRun, run};
}

TEST_F(OpeningStepsTest, SkippingRunsWaitsFiveTimesAndThePath75TimesFaster) {
    const auto [waitNormal, runNormal] = pathTimes({1, 1});
    const auto [waitSkip, runSkip] = pathTimes({5, 15});
    EXPECT_NEAR(waitNormal, 2 * 0.2 + 0.5 + 1.7, kFrames);
    EXPECT_NEAR(waitSkip, waitNormal / 5, kFrames);
    // 8.3 units at 2 units a second; skipped: 75 times as fast, within a frame.
    EXPECT_NEAR(runNormal, 8.3 / 2, kFrames);
    EXPECT_NEAR(runSkip, runNormal / 75, CinematicTestScene::kDt);
}

}  // namespace
}  // namespace snoozle
