// Lines, balloons, emoji and voice of the cinematic steps, and the speech canvas prefab the
// level scenes use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicTestScene.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// One run of a single opening step: the settings that go in, and the texts, voice count and emoji
// state expected 3.2 s later.
struct LineCase {
    const char* name;
    bool withOther;  ///< a talk with "Other", or the character's own line
    bool emoji, playAudio;
    const char* balloon;  ///< the balloon's text at the end
    const char* line;     ///< the panel's text at the end
    // Recorded plays: a voiced talk gives 2, one for each speaker, while the character's own line
    // gives 1.
    size_t voices;
    bool emojiShown;
};

// Talk: the other line at 0.5 s, the reply's at 2.5 s. Own line: 1 s after a 0 s camera delay.
const LineCase kLines[] = {
    {"talk with voice", true, false, true, "Hello", "Yes", 2, false},
    {"talk without voice", true, false, false, "Hello", "Yes", 0, false},
    {"talk in emoji", true, true, true, " ", "", 0, true},
    {"own line in emoji still speaks", false, true, true, "", "Yes", 1, false},
    {"own line without voice", false, false, false, "", "Yes", 0, false},
};

// Opens a fresh level per row, so texts and the voice count start anew. Emoji mode silences and
// replaces both lines of a talk, but leaves the character's own line as text with its voice.
TEST(CinematicSpeechTest, EmojiReplacesTalkAndVoicePlaysOnlyWithPlayAudio) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        CinematicTestScene level;
        level.open({.playAudio = c.playAudio, .emoji = c.emoji}, [&](CinematicController& cc) {
            CinematicTargets t = CinematicTestScene::movePos(0, 1);
            if (c.withOther) t.charModel = CinematicTestScene::find(cc, "Other");
            t.cinematicCharacterDialogueText = "Hello";
            t.dialogueText = "Yes";
            // Keeps the line's time running at the check: a talk reply from 2.5 s lasts to 3.5 s,
            // an own line from 1 s lasts to 4 s.
            t.duration = c.withOther ? 1 : 3;
            cc.startGameCinematicTargets = {t};
        });
        level.seconds(3.2);
        EXPECT_EQ(level.balloonLine().text(), c.balloon);
        EXPECT_EQ(level.line().text(), c.line);
        EXPECT_EQ(level.voices(), c.voices);
        EXPECT_EQ(level.balloonEmoji().gameObject().activeSelf(), c.emojiShown);
        EXPECT_EQ(level.panelEmoji().gameObject().activeSelf(), c.emojiShown);
        if (c.emojiShown) {
            EXPECT_FLOAT_EQ(level.balloonEmoji().localScale().x, 1.5f);
            EXPECT_FLOAT_EQ(level.panelEmoji().localScale().x, 0.65f);
        }
    }
}

// Follows one talk along its timeline: balloon up at 0.6 s, reply placed by 3.1 s, panel open at
// 3.6 s and closed at 5.1 s. The waits add up, so changing one shifts each later check.
TEST(CinematicSpeechTest, TheReplyShowsOverTheHeadFacingTheCameraAndCloses) {
    CinematicTestScene level;
    level.open({}, [](CinematicController& cc) {
        CinematicTargets t = CinematicTestScene::movePos(0, 2);
        t.charModel = CinematicTestScene::find(cc, "Other");
        t.dialogueText = "Yes";
        // Must not decide the place here: the character stands with its head 1.2 above the hips,
        // so the line goes over the head and not 2 above the root.
        t.balonUpwardIndex = 2;
        cc.startGameCinematicTargets = {t};
    });
    level.seconds(0.6);
    EXPECT_FLOAT_EQ(level.balloon().localScale().x, 1) << "the balloon is up";
    level.seconds(2.5);
    const Transform& canvas = level.panel().parent()->gameObject().transform();
    // Above the head and brought towards the camera, so that the head does not hide it.
    const Vec3 camera = level.object("Main Camera").transform().position();
    const Vec3 above =
        level.object("Head").transform().position() + math::kUp * CinematicSpeech::kLineAboveHead;
    const Vec3 want = above + glm::normalize(camera - above) * CinematicSpeech::kLineTowardsCamera;
    EXPECT_NEAR(glm::length(canvas.position() - want), 0, 1e-4f);
    // Measured from the canvas and not the head; the bound of 0.98 below lets the canvas face
    // about 11 degrees away from the camera.
    const Vec3 toCamera = camera - canvas.position();
    // Turned towards the camera first, then moved to the head (a few degrees off from there).
    EXPECT_GT(glm::dot(canvas.forward(), glm::normalize(toCamera)), 0.98f);
    EXPECT_FLOAT_EQ(level.balloon().localScale().x, 0) << "the balloon closed before the reply";
    level.seconds(0.5);
    EXPECT_FLOAT_EQ(level.panel().localScale().x, 0.01f);
    // Reaches 5.1 s, past the reply's start at 2.5 s plus its duration of 2 s plus 0.4 s, which is
    // 4.9 s.
    level.seconds(1.5);
    EXPECT_FLOAT_EQ(level.panel().localScale().x, 0) << "closed 0.4 s after the duration";
}

// Splits text from voice: at 1.5 s the line is set but silent, and by 1.9 s the panel has reached
// scale 0.012 and the voice has played, if audio is on.
TEST(CinematicSpeechTest, APathStepVoicesItsLineWhenThePanelIsUp) {
    for (bool audio : {true, false}) {
        CinematicTestScene level;
        level.open({.playAudio = audio}, [](CinematicController& cc) {
            cc.startGameCinematicTargets = {CinematicTestScene::pathStep(cc, 0, 1)};
        });
        level.seconds(1.5);
        EXPECT_EQ(level.line().text(), "Off I go");
        EXPECT_EQ(level.voices(), 0u) << "not before the panel is up";
        level.seconds(0.4);
        EXPECT_FLOAT_EQ(level.panel().localScale().x, 0.012f);
        EXPECT_EQ(level.voices(), audio ? 1u : 0u);
    }
}

// Loads the prefab through a scene and runs no frames, so the values checked are those at rest.
// Children are found by index, in the same order as in the code-built canvas: text at 2, emoji at
// 3.
TEST(CinematicSpeechTest, TheSpeechCanvasPrefabIsAWorldCanvasWithItsPanelAtRest) {
    const std::filesystem::path assets =
        std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
    Scene scene;
    SceneLoader loader(assets);
    ASSERT_TRUE(loader.loadText(
        scene, R"({"objects": [{"prefab": "prefabs/ui/CharacterSpeechCanvas.json"}]})",
        "speech.json"))
        << loader.errors().front().text();
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(loader.warnings().empty()) << loader.warnings().front().text();
    const GameObject& root = *scene.roots().front();
    ASSERT_TRUE(root.getComponent<Canvas>());
    EXPECT_EQ(root.getComponent<Canvas>()->renderMode(), Canvas::RenderMode::WorldSpace);
    const Transform& panel = root.transform().child(0);
    EXPECT_EQ(panel.localScale(), Vec3(0));
    EXPECT_TRUE(panel.child(2).gameObject().getComponent<Text>());
    const GameObject& emoji = panel.child(3).gameObject();
    EXPECT_FALSE(emoji.activeSelf());
    ASSERT_TRUE(emoji.getComponent<Image>());
    EXPECT_FALSE(emoji.getComponent<Image>()->sprite().empty());
}

}  // namespace
}  // namespace snoozle
