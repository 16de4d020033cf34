// The closing steps, a level without an opening cinematic, the action list and the
// controller's steps as scene data.
#include <gtest/gtest.h>

#include <filesystem>

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicTestScene.hpp"
#include "interaction/ActionBase_SO.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

/// An action that counts what it was asked to do.
class CountingAction : public ActionBase_SO {
    // The class stands outside the unnamed namespace below, together with its registration, while
    // the tests that add it to a scene object sit inside.
    SNOOZLE_COMPONENT(CountingAction, ActionBase_SO)
  public:
    // Counted per instance, so a test that holds two actions can tell which of them ran and how
    // often.
    int entered = 0;
    void EnterBehavior(SnoozleCharacter& c, PlayerController&) override {
        ++entered;
        // Leaves a mark on the character it was handed, so a test sees that the action reached the
        // level's own character and not only that it ran.
        c.isInteract = true;
    }
};
SNOOZLE_REGISTER(CountingAction);

namespace {

// Starts the closing steps directly, without winning the level first, so each test picks the
// moment they begin.
void endLevel(CinematicTestScene& level) {
    level.cinematic().EndGameCinematic(level.character(), level.controller());
}

TEST(ClosingStepsTest, WithoutPlayCinematicTheOpeningNeverRunsButTheClosingDoes) {
    CinematicTestScene level;
    level.open({.playCinematic = false}, [](CinematicController& cc) {
        CinematicTargets open = CinematicTestScene::movePos(0, 1);
        open.charModel = CinematicTestScene::find(cc, "Other");
        open.cinematicCharacterDialogueText = "Never";
        // A talk step that runs to its end leaves 1 here, as the opening tests check, so a 7 that
        // survives shows that the step was not played.
        open.conditionIndex = 7;
        CinematicTargets close = CinematicTestScene::movePos(0.5f, 0);
        close.dialogueText = "Done";
        close.cinematicCameraTrigger = "Talk";
        cc.startGameCinematicTargets = {open};
        cc.endGameCinematicTargets = {close};
    });
    // With a delay of 0 s and a duration of 1 s the opening step would have spoken and ended by
    // 1.5 s, so 3 s is long enough to catch it.
    level.seconds(3);
    EXPECT_TRUE(level.controller().canHold) << "the level started without a cinematic";
    EXPECT_EQ(level.cinematic().startGameCinematicTargets[0].conditionIndex, 7);
    EXPECT_NE(level.balloonLine().text(), "Never");
    EXPECT_EQ(level.voices(), 0u);
    endLevel(level);
    // The closing step has a dialogue delay of 0.5 s, so this looks just after its line is due.
    level.seconds(0.6);
    EXPECT_EQ(level.rig().currentState(), "TalkCamera");
    EXPECT_EQ(level.line().text(), "Done");
    EXPECT_EQ(level.voices(), 1u) << "the closing voice plays at once";
    // This is 2.1 s after the closing began. The step's duration is 0, and still the panel keeps
    // its open size.
    level.seconds(1.5);
    EXPECT_FLOAT_EQ(level.panel().localScale().x, 0.01f) << "and the line stays up";
}

struct ClosingCase {
    const char* name;
    bool walkPoint;
    const char* dialogueText;  ///< gates the balloon after a walk
    // A negative value means that the balloon gets no line: the test then skips the wait for the
    // text and the checks of the balloon's size.
    double shown;              ///< the line is in the balloon before it opens (1 s delay)
    const char* line;          ///< the balloon's text at 5 s
};

// Standing, the line comes after the 1 s delay alone and needs no dialogueText. Walking in adds 2
// s, which gives 3 s, and there an empty dialogueText keeps the balloon away altogether.
const ClosingCase kClosings[] = {
    {"standing", false, "", 1.0, "Bye"},
    {"walking in", true, "x", 3.0, "Bye"},
    {"walking in without a line", true, "", -1, ""},
};

TEST(ClosingStepsTest, TheOtherCharacterAppearsAndItsBalloonStaysTenSeconds) {
    for (const ClosingCase& c : kClosings) {
        SCOPED_TRACE(c.name);
        CinematicTestScene level;
        level.open({.emoji = true}, [&](CinematicController& cc) {
            CinematicTargets t = CinematicTestScene::movePos(1, 0);
            GameObject* other = CinematicTestScene::find(cc, "Other");
            // Hidden beforehand, so that finding it active later proves that the closing step
            // turned it on.
            other->setActive(false);
            t.charModel = other;
            t.cinematicCharacterDialogueText = "Bye";
            t.dialogueText = c.dialogueText;
            if (c.walkPoint) t.movecharacterPos = {CinematicTestScene::find(cc, "Point0")};
            cc.endGameCinematicTargets = {t};
        });
        endLevel(level);
        if (c.shown > 0) {
            const double took = level.until([&] { return level.balloonLine().text() == "Bye"; });
            EXPECT_NEAR(took, c.shown, 3 * CinematicTestScene::kDt);
        }
        // Runs on to 5 s of the level's clock, whatever the wait above used up. By then both
        // speaking rows have an open balloon: it is up at 2 s when standing and at 4 s after a
        // walk.
        level.seconds(5.0 - level.clock);
        EXPECT_TRUE(level.object("Other").activeSelf());
        EXPECT_EQ(level.balloonLine().text(), c.line) << "text even with emoji on";
        if (c.walkPoint) {
            EXPECT_NEAR(level.object("Other").transform().position().x, 2, 1e-4f);
        }
        if (c.shown < 0) continue;
        EXPECT_FLOAT_EQ(level.balloon().localScale().x, 1);
        // Up 1 s after its line is set (a 0.5 s delay, then 0.5 s to open).
        level.seconds(c.shown + 1.0 + 9.6 - level.clock);
        // The clock now reads 1 + 1 + 9.6 = 11.6 s for the standing row and 13.6 s for the walking
        // one.
        EXPECT_FLOAT_EQ(level.balloon().localScale().x, 0) << "down 10 s after it went up";
    }
}

TEST(ClosingStepsTest, AnEmojiClosingLineHasNoVoice) {
    CinematicTestScene level;
    level.open({.playCinematic = false, .emoji = true}, [](CinematicController& cc) {
        CinematicTargets close = CinematicTestScene::movePos(0, 0);
        close.dialogueText = "Done";
        cc.endGameCinematicTargets = {close};
    });
    // The delay and the duration are both 0, so 1.5 s is enough for the emoji to appear in place
    // of the text.
    endLevel(level);
    level.seconds(1.5);
    EXPECT_EQ(level.line().text(), "");
    EXPECT_TRUE(level.panelEmoji().gameObject().activeSelf());
    EXPECT_EQ(level.voices(), 0u);
}

TEST(ClosingStepsTest, TheCharacterRunsActionsByIndex) {
    CinematicTestScene level;
    level.open({}, [](CinematicController& cc) {
        GameObject& holder = *CinematicTestScene::find(cc, "Cinematic");
        cc.actions = {&holder.addComponent<CountingAction>(),
                      &holder.addComponent<CountingAction>()};
    });
    auto actions = level.object("Cinematic").getComponents<CountingAction>();
    ASSERT_EQ(actions.size(), 2u);
    // With two actions only index 1 is valid here; 2 is one past the end and -1 lies before the
    // start. Had either been clamped into range, one of the counts below would be one higher.
    level.character().CallActionCinematic(1);
    level.character().CallActionCinematic(2);
    level.character().CallActionCinematic(-1);
    EXPECT_EQ(actions[0]->entered, 0);
    EXPECT_EQ(actions[1]->entered, 1);
    EXPECT_TRUE(level.character().isInteract);
}

// Object names in the scene text become references of the field's own type: "Way" resolves to the
// path component on that object, "Other" to the object itself.
TEST(ClosingStepsTest, StepsComeFromTheSceneUnderTheirFieldNames) {
    const std::filesystem::path assets =
        std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
    Scene scene;
    SceneLoader loader(assets);
    const bool ok = loader.loadText(scene, R"({"objects": [
        {"name": "Other"}, {"name": "Way", "components": [{"type": "BezierPath"}]},
        {"name": "Cinematic", "components": [{"type": "CinematicController",
          "startGameCinematicTargets": [
            {"controllerType": "Path", "cinematicPath": "Way", "animTrigger": ["Run", "Go"],
             "dialogueDelay": 0.5, "canGrab": true},
            {"charModel": "Other", "opponentAnimTrigger": ["Wave"], "balonUpwardIndex": 2.5}],
          "endGameCinematicTargets": [{"dialogueText": "Bye", "duration": 3}],
          "characterClip": ["audio/voice/level1_path.wav"]}]}]})",
                                    "cinematic.json");
    // The message is built only when the assertion fails, so front() is not called on the empty
    // error list of a good load.
    ASSERT_TRUE(ok) << loader.errors().front().text();
    EXPECT_TRUE(loader.warnings().empty());
    // Roots keep the order of the scene text: 0 is Other, 1 is Way and 2 is Cinematic.
    const auto& cc = *scene.roots()[2]->getComponent<CinematicController>();
    ASSERT_EQ(cc.startGameCinematicTargets.size(), 2u);
    const CinematicTargets& path = cc.startGameCinematicTargets[0];
    EXPECT_EQ(path.controllerType, CinematicCharacterControllerType::Path);
    EXPECT_EQ(path.cinematicPath.get(), scene.roots()[1]->getComponent<BezierPath>());
    EXPECT_EQ(path.animTrigger, (std::vector<std::string>{"Run", "Go"}));
    EXPECT_FLOAT_EQ(path.dialogueDelay, 0.5f);
    EXPECT_TRUE(path.canGrab);
    const CinematicTargets& talk = cc.startGameCinematicTargets[1];
    // The second step names no controllerType, so this checks the default.
    EXPECT_EQ(talk.controllerType, CinematicCharacterControllerType::MovePos);
    EXPECT_EQ(talk.charModel.get(), scene.roots()[0]);
    EXPECT_FLOAT_EQ(talk.balonUpwardIndex, 2.5f);
    ASSERT_EQ(cc.endGameCinematicTargets.size(), 1u);
    EXPECT_EQ(cc.endGameCinematicTargets[0].dialogueText, "Bye");
    ASSERT_EQ(cc.characterClip.size(), 1u);
    EXPECT_EQ(cc.characterClip[0].kind, AssetKind::AudioClip);

    Scene bad;
    SceneLoader strict(std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes");
    // The empty first step is valid, so the one error must come from the misspelt field in the
    // second, and its path must carry index 1.
    EXPECT_FALSE(strict.loadText(bad, R"({"objects": [{"name": "C", "components": [
        {"type": "CinematicController", "endGameCinematicTargets": [{}, {"dialogText": "x"}]}]}]})",
                                 "bad.json"));
    ASSERT_EQ(strict.errors().size(), 1u);
    EXPECT_EQ(strict.errors()[0].jsonPath,
              "/objects/0/components/0/endGameCinematicTargets/1/dialogText");
}

}  // namespace
}  // namespace snoozle
