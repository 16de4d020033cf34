// The people's trigger points on a code-built level: the character is walked past them by
// placing it on its path, as a strong pull would move it.
#include <gtest/gtest.h>

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/path/PathTestScene.hpp"
#include "cinematics/CinematicController.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

using State = HumanInteractState;

// A trigger point at x whose person says `line` when it fires.
HumanInteractStates& addPoint(Scene& s, const std::string& name, State state, float x,
                              const std::string& line) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(Vec3(x, 0, 0));
    auto& h = go.addComponent<HumanInteractStates>();
    h.interactState = state;
    h.personLine = line;
    return h;
}

class HumanInteractStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        EventTrace::clear();
    }
    void TearDown() override { Log::setEnabled(true); }
    void open(const std::function<void(Scene&)>& extra) { level.open(10, extra); }
    HumanInteractStates& point(const char* name) {
        return *level.engine.scene().findObject(name)->getComponent<HumanInteractStates>();
    }
    // Walks from d = from to d = to at `speed` units per second, one frame at a time.
    void walk(float from, float to, float speed = 1.2f) {
        const float step = speed * float(PathTestScene::kDt);
        const float dir = to < from ? -1.0f : 1.0f;
        for (float d = from; dir * (to - d) > 0; d += dir * step) {
            level.placeAt(d);
            level.seconds(PathTestScene::kDt);
        }
    }
    static uint64_t said(const std::string& line) {
        return EventTrace::count("UIManager.personSays " + line);
    }
    PathTestScene level;
};

// Every state runs its sequence once, in the first frames the character is within 0.2 of it.
TEST_F(HumanInteractStatesTest, EachPointFiresOnceAsTheCharacterPasses) {
    const struct {
        const char* name;
        State state;
        float x;
    } kPoints[] = {
        {"Greeter", State::Normal, -1},  {"Teacher", State::Work, -2},
        {"Officer", State::Cuff, -3},    {"Door", State::SubLevelEnd, -4},
        {"Pool", State::PeeLevel, -5},   {"Guard", State::PeeLevelController, -6},
        {"Finish", State::EndLevel, -7},
    };
    open([&](Scene& s) {
        for (const auto& p : kPoints)
            addPoint(s, p.name, p.state, p.x, p.name).isContinue = true;
        s.findObject("Guard")->getComponent<HumanInteractStates>()->relatedInteract =
            s.findObject("Pool")->getComponent<HumanInteractStates>();
    });
    walk(-0.2f, -8);
    for (const auto& p : kPoints) {
        EXPECT_EQ(said(p.name), 1u) << p.name;
        // The guard at -6 arms the pool at -5 again after it has fired.
        EXPECT_EQ(point(p.name).isInteract, p.state == State::PeeLevel) << p.name;
    }
    // Back and forth around a passed point, and standing just short of it: no second firing.
    walk(-8, -0.7f);
    walk(-0.7f, -0.9f, 0.05f);
    level.seconds(1);
    EXPECT_EQ(said("Greeter"), 1u);
    EXPECT_EQ(EventTrace::count("OnSubNextLevel"), 0u);  // isContinue: the stage goes on
}

// distance = point x - character x: the point fires while the character is less than 0.2
// short of it (the level runs towards -x), not earlier.
TEST_F(HumanInteractStatesTest, FiresWithinPointTwoOfThePoint) {
    open([](Scene& s) { addPoint(s, "Greeter", State::Normal, -1, "hi"); });
    walk(-0.2f, -0.78f);
    level.seconds(2);
    EXPECT_EQ(said("hi"), 0u);
    walk(-0.78f, -0.85f, 0.5f);
    EXPECT_EQ(said("hi"), 1u);
}

// With z movement the character stays on its path and the level moves past it: the point
// fires once as its Z passes within 0.2 ahead of the character's, far off along X.
TEST_F(HumanInteractStatesTest, ZMovementTriggersAlongZ) {
    open([](Scene& s) { addPoint(s, "Side", State::Normal, 5, "z"); });
    level.controller().zMovementOpen = true;
    Transform& side = point("Side").transform();
    for (float z = 0; z > -2; z -= 0.02f) {
        side.setPosition(Vec3(5, 0, -1 - z));
        level.seconds(PathTestScene::kDt);
        ASSERT_NEAR(level.character().transform().position().z, 0, 1e-4);
    }
    EXPECT_EQ(said("z"), 1u);
}

// In a vertical-transport level the point fires once the character is level with it, wherever
// it stands along x, and ends the transport: the touch control chooses its mode again without it
// (a swing level's swing here).
TEST_F(HumanInteractStatesTest, AVerticalTransportEndsLevelWithItsPoint) {
    open([](Scene& s) {
        addPoint(s, "Top", State::Normal, 5, "top").transform().setPosition(Vec3(5, 0.5f, 0));
        PlayerController& pc = *s.findFirst<PlayerController>();
        pc.pathYTransportLevel = true;
        pc.pendulumLevel = true;
    });
    PlayerController& pc = level.controller();
    EXPECT_EQ(pc.controlMode, ControlMode::VerticalTransport);
    level.seconds(0.5);
    EXPECT_EQ(said("top"), 0u) << "the point is still above the character";
    point("Top").transform().setPosition(Vec3(5, -0.1f, 0));
    level.seconds(0.5);
    EXPECT_EQ(said("top"), 1u);
    EXPECT_FALSE(pc.pathYTransportLevel);
    EXPECT_EQ(pc.controlMode, ControlMode::Swing);
}

TEST_F(HumanInteractStatesTest, CallEndLevelWinsOnlyAfterTheDelay) {
    open([](Scene& s) {
        GameObject& fx = s.createObject("Confetti");
        fx.addComponent<ParticleSystem>();
        fx.setActive(false);
        s.createObject("Cinematic").addComponent<CinematicController>();
        HumanInteractStates& end = addPoint(s, "Finish", State::EndLevel, -4, "");
        end.confetti = &fx;
        end.endLevelEventDuration = 1.5f;
    });
    level.placeAt(-2);
    HumanInteractStates& end = point("Finish");
    end.CallEndLevel();
    SnoozleCharacter& ch = level.character();
    EXPECT_EQ(EventTrace::count("OnWin"), 0u);
    EXPECT_EQ(EventTrace::count("BaseCinematic.EndGameCinematic"), 1u);
    EXPECT_FALSE(ch._followPath);
    EXPECT_FALSE(level.controller().canHold);
    EXPECT_FLOAT_EQ(ch.checkPoint, -5);
    EXPECT_EQ(level.engine.scene().findAll<ParticleSystem>().size(), 1u) << "copy is live";
    level.seconds(1.4);
    EXPECT_EQ(EventTrace::count("OnWin"), 0u);
    level.seconds(0.2);
    EXPECT_EQ(EventTrace::count("OnWin"), 1u);
    end.CallEndLevel();  // every call schedules another win
    level.seconds(1.6);
    EXPECT_EQ(EventTrace::count("OnWin"), 2u);
}

// Without isContinue a stage end stops the character and raises the stage event; with it,
// the character walks on.
TEST_F(HumanInteractStatesTest, SubLevelEndStopsOnlyWithoutContinue) {
    for (const bool goOn : {false, true}) {
        EventTrace::clear();
        open([goOn](Scene& s) {
            addPoint(s, "Door", State::SubLevelEnd, -2, "").isContinue = goOn;
        });
        walk(-0.2f, -2.5f);
        EXPECT_EQ(EventTrace::count("OnSubNextLevel"), goOn ? 0u : 1u) << goOn;
        EXPECT_EQ(level.character()._followPath, goOn) << goOn;
        EXPECT_NEAR(level.character().checkPoint, -1.9f, 0.15f) << goOn;
    }
}

TEST_F(HumanInteractStatesTest, CuffWithContinueWalksOnAfterOneSecond) {
    open([](Scene& s) { addPoint(s, "Officer", State::Cuff, -1, "").isContinue = true; });
    walk(-0.2f, -0.9f);
    EXPECT_FALSE(level.character()._followPath);
    EXPECT_FALSE(level.controller().canHold);
    EXPECT_TRUE(level.controller().isCuffedAnyMore);
    level.seconds(1.05);
    EXPECT_TRUE(level.character()._followPath);
    EXPECT_TRUE(level.controller().canHold);
}

TEST_F(HumanInteractStatesTest, PoolLosesOnlyAfterTheGuardAllowsIt) {
    open([](Scene& s) {
        s.createObject("Cinematic").addComponent<CinematicController>();
        HumanInteractStates& pool = addPoint(s, "Pool", State::PeeLevel, -3, "");
        for (int i = 0; i < 3; ++i)
            pool.diveTransforms.emplace_back(
                &s.createObject("Dive" + std::to_string(i)).transform());
        addPoint(s, "Guard", State::PeeLevelController, -1, "").relatedInteract = &pool;
    });
    point("Pool").InteractStateBehaviour();
    EXPECT_TRUE(level.character()._followPath) << "no pee yet: nothing happens";
    walk(-0.2f, -1.2f);
    EXPECT_TRUE(level.character().canPee);
    EXPECT_TRUE(point("Pool").isInteract);
    point("Pool").InteractStateBehaviour();
    EXPECT_FALSE(level.character()._followPath);
    level.seconds(7.4);  // walk 2 s, dive after 1.5 s for 1 s, sad after 1 s for 2 s
    EXPECT_EQ(EventTrace::count("OnLose"), 0u);
    level.seconds(0.2);
    EXPECT_EQ(EventTrace::count("OnLose"), 1u);
    EXPECT_EQ(EventTrace::count("BaseCinematic.EndGameCinematic"), 1u);
}

// The water slide: after the turn the character slides down the path to the slide's end, then
// is handed back to the player with its check point there; with nothing held it gives way
// only until it is just behind that check point (one frame's base step).
TEST_F(HumanInteractStatesTest, WaterSlideEndsAtItsWaypoint) {
    open([](Scene& s) {
        HumanInteractStates& slide = addPoint(s, "Slide", State::AquaPark, -1, "");
        s.createObject("SlideEnd", &slide.transform()).transform().setPosition(Vec3(-4, 0, 0));
    });
    walk(-0.2f, -0.9f);
    HumanInteractStates& slide = point("Slide");
    EXPECT_FALSE(level.character()._followPath);
    level.seconds(0.7);
    EXPECT_TRUE(slide.isContinuePath);
    level.seconds(6);
    EXPECT_FALSE(slide.isContinuePath);
    EXPECT_TRUE(level.character()._followPath);
    EXPECT_TRUE(level.controller().canHold);
    const float x = level.character().transform().position().x;
    EXPECT_LT(x, -4);
    EXPECT_GT(x, -4.2f);
    const SnoozleCharacter& ch = level.character();
    EXPECT_GT(ch.checkPoint, -4.2f);
    EXPECT_LT(ch.checkPoint, -4);
    EXPECT_GE(ch._distanceTravelled, ch.checkPoint - 1e-5f);
    EXPECT_LE(ch._distanceTravelled,
              ch.checkPoint + ch.turnBaseSpeed * float(PathTestScene::kDt) + 1e-4f);
    EXPECT_NEAR(x, ch._distanceTravelled, 1e-3);
}

// The shower: after a 1 s turn the character walks to the shower (child 0) and 6 s after the
// turn on to the dance spot (child 1).
TEST_F(HumanInteractStatesTest, ShowerThenDanceSpot) {
    open([](Scene& s) {
        HumanInteractStates& bath = addPoint(s, "Bath", State::Bath, -1, "");
        s.createObject("Shower", &bath.transform()).transform().setPosition(Vec3(-1.5f, 0, 1));
        s.createObject("Dance", &bath.transform()).transform().setPosition(Vec3(-2.5f, 0, 0));
    });
    walk(-0.2f, -0.9f);
    EXPECT_FALSE(level.controller().canHold);
    const Transform& body = level.character().transform();
    level.seconds(3.1);
    EXPECT_TRUE(math::approx(body.position(), Vec3(-1.5f, 0, 1), 1e-3f));
    level.seconds(7.1);
    EXPECT_TRUE(math::approx(body.position(), Vec3(-2.5f, 0, 0), 1e-3f));
}

// The bus drives up, the character boards through the opened door and rides off with it.
TEST_F(HumanInteractStatesTest, BusTakesTheCharacterAway) {
    open([](Scene& s) {
        HumanInteractStates& stop = addPoint(s, "BusStop", State::GetOnTheBus, -1, "");
        GameObject& bus = s.createObject("Bus");
        bus.transform().setPosition(Vec3(-1, 0, 8));
        s.createObject("DoorOpen", &bus.transform()).transform().setLocalPosition(Vec3(1, 1, -1));
        s.createObject("Body", &bus.transform());
        s.createObject("Boarding", &bus.transform())
            .transform()
            .setLocalPosition(Vec3(0, 0, -0.5f));
        GameObject& door = s.createObject("BusDoor");
        stop.schoolBus = &bus;
        stop.schoolBusDoor = &door;
    });
    walk(-0.2f, -0.9f);
    level.seconds(3.1);
    const Vec3 bus = level.engine.scene().findObject("Bus")->transform().position();
    EXPECT_NEAR(bus.z, -1, 1e-3);
    level.seconds(2.1);
    SnoozleCharacter& ch = level.character();
    ASSERT_NE(ch.transform().parent(), nullptr);
    EXPECT_EQ(ch.transform().parent()->gameObject().name(), "Bus");
    EXPECT_TRUE(math::approx(level.engine.scene().findObject("BusDoor")->transform().position(),
                             Vec3(0, 1, -2)));
    level.seconds(3.1);
    EXPECT_NEAR(ch.transform().position().z, 17 - 0.5f, 1e-2);
}

}  // namespace
}  // namespace snoozle
