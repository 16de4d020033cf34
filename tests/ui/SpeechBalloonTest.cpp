// A person's line in the screen balloon, over a fixture scene: a camera that follows along x as
// it does in a level, a speaker and a screen canvas holding the balloon (640 x 300 units, half
// a pixel each on the 540 x 960 screen).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UISystem.hpp"
#include "ui/SpeechBalloon.hpp"

namespace snoozle {
namespace {

// Checks where a speech balloon sits on the screen, how long it stays open and that it is really
// drawn. The fixture builds a scene, then SpeechBalloon::say gets the balloon, a speaker, a text
// and a time, and the engine is stepped in fixed frames while the camera moves. Placement is read
// back as a screen rectangle, and opening and closing as the balloon's local scale, 1 when open
// and 0 when closed. The drawing test counts pixels of the balloon's colour instead.
constexpr double kDt = 1.0 / 60;
const Vec2 kScreen{540, 960};
const Vec2 kBalloonPixels{320, 150};
const Vec4 kBalloonColour{0.95f, 0.35f, 0.10f, 1};
const std::filesystem::path kAssets = std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets";

struct PlaceCase {
    const char* name;
    Vec3 speaker;      ///< where the speaker stands (the camera is at (0, 1, -7), looking +z)
    float cameraRunX;  ///< the camera's speed along x, metres a second, as it follows
};

// At -0.9 m/s the camera has gone 0.54 m by the first check and 1.26 m by the second, so the point
// over the speaker shifts between them.
const PlaceCase kPlaces[] = {
    {"in the middle of the view, the camera still", {0, -1.5f, 0}, 0},
    {"high in the view, the camera following on", {0, 1.8f, 0}, -0.9f},
    {"at the side, the camera following away", {2.4f, 0, 0}, -0.9f},
};

class SpeechBalloonTest : public ::testing::Test {
  protected:
    // Replaces the scene, so references taken before this call must not be used after it.
    // prepare() comes after the first frame, when balloon() can find the canvas in the current
    // scene.
    void open(const Vec3& speakerAt) {
        engine.loadScene([speakerAt](Scene& s) {
            GameObject& cam = s.createObject("Main Camera");
            cam.setTag(Camera::kMainTag);
            cam.addComponent<Camera>();
            cam.transform().setPosition({0, 1, -7});
            s.createObject("Speaker").transform().setPosition(speakerAt);
            GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& balloon = s.createObject("Balloon", &canvas.transform());
            balloon.addComponent<RectTransform>().set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0, 300}, {640, 300});
            balloon.addComponent<Image>().setColor(kBalloonColour);
        });
        engine.frame(kDt);
        SpeechBalloon::prepare(balloon());
    }
    /// Runs frames for seconds, moving the camera along x before each, as a follow would.
    void run(double seconds, float cameraRunX) {
        // The added 0.5 rounds to the nearest whole frame: a quotient a hair under 36 for 0.6 s
        // still gives 36 frames and not 35.
        for (int i = int(seconds / kDt + 0.5); i > 0; --i) {
            camera().transform().setPosition(camera().transform().position() +
                                             Vec3(cameraRunX * float(kDt), 0, 0));
            engine.frame(kDt);
        }
    }
    // Looked up on each call because open() changes the scene; the balloon has to be the canvas's
    // first child.
    Transform& balloon() { return engine.scene().findObject("Canvas")->transform().child(0); }
    Transform& speaker() { return engine.scene().findObject("Speaker")->transform(); }
    Camera& camera() { return *Camera::main(); }
    UiRect balloonOnScreen() {
        return balloon().gameObject().getComponent<RectTransform>()->screenRect();
    }

    Engine engine;
};

TEST_F(SpeechBalloonTest, TheLineStaysWholeOnScreenOverTheSpeakerWhileTheCameraFollows) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        open(c.speaker);
        SpeechBalloon::say(balloon(), speaker(), "Mind the puddles!", 2);
        for (double at : {0.6, 1.4}) {
            SCOPED_TRACE(at);
            // The times count from say(), so the second step is 1.4 - 0.6 = 0.8 s. Comparing
            // doubles with == works here because both sides are the same literal.
            run(at == 0.6 ? 0.6 : 0.8, c.cameraRunX);
            ASSERT_FLOAT_EQ(balloon().localScale().x, 1) << "open";
            const UiRect r = balloonOnScreen();
            EXPECT_NEAR(r.size.x, kBalloonPixels.x, 0.5f);
            EXPECT_GE(r.min.x, -0.5f);
            EXPECT_GE(r.min.y, -0.5f);
            EXPECT_LE(r.max().x, kScreen.x + 0.5f);
            EXPECT_LE(r.max().y, kScreen.y + 0.5f);
            // Over the speaker as the camera now sees it, moved in only as far as the screen's
            // edges need.
            const Vec2 over(camera().worldToScreenPoint(c.speaker + math::kUp * 3.3f));
            // Half the balloon is 160 x 75 pixels, so its centre may lie from 160 to 380 in x and
            // from 75 to 885 in y: a point at x = 450 is expected at 380, one at 300 stays.
            const Vec2 half = kBalloonPixels * 0.5f;
            const Vec2 centre = r.min + r.size * 0.5f;
            EXPECT_NEAR(centre.x, std::clamp(over.x, half.x, kScreen.x - half.x), 0.5f);
            EXPECT_NEAR(centre.y, std::clamp(over.y, half.y, kScreen.y - half.y), 0.5f);
        }
        run(1.7, c.cameraRunX);
        EXPECT_FLOAT_EQ(balloon().localScale().x, 0) << "closed after the line's 2 s";
    }
}

TEST_F(SpeechBalloonTest, ALaterLineTakesTheBalloonAndTheFirstSpeakerNoLongerMovesIt) {
    open({0, -1.5f, 0});
    Transform& second = engine.scene().createObject("Second").transform();
    second.setPosition({-0.8f, -1.5f, 0});
    SpeechBalloon::say(balloon(), speaker(), "First", 5);
    run(0.6, 0);
    SpeechBalloon::say(balloon(), second, "Second", 1);
    // Moved after the handover: a balloon still tied to the first speaker would head for x = 1.5,
    // not -0.8.
    speaker().setPosition({1.5f, -1.5f, 0});
    run(0.6, 0);
    const float overSecond = camera().worldToScreenPoint(second.position() + math::kUp * 3.3f).x;
    const UiRect r = balloonOnScreen();
    EXPECT_NEAR(r.min.x + r.size.x * 0.5f, overSecond, 0.5f);
    // This is 2.1 s into the second line of 1 s but 2.7 s into the first one's 5 s, so the first
    // can't be what closes the balloon.
    run(1.5, 0);
    EXPECT_FLOAT_EQ(balloon().localScale().x, 0) << "closed on the second line's time";
}

// What the player sees: the balloon drawn by the interface renderer at 0.6 s and 1.4 s.
TEST_F(SpeechBalloonTest, TheOpenBalloonIsDrawn) {
    std::string error;
    auto context = OffscreenContext::create(error);
    if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
    // Declared after the context and so destroyed before it, while there is still a context to
    // release GL objects in.
    UiRenderer renderer(kAssets / "shaders", kAssets);
    RenderAssets::current().setRoot(kAssets);
    open(kPlaces[1].speaker);
    SpeechBalloon::say(balloon(), speaker(), "No running by the pool!", 2);
    for (double step : {0.6, 0.8}) {
        run(step, kPlaces[1].cameraRunX);
        RenderTarget target(int(kScreen.x), int(kScreen.y));
        target.bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.render(UISystem::current()->drawList(), target.width(), target.height());
        const Picture image = target.read();
        int lit = 0;
        // Four bytes a pixel; red must be within 11 of 242 and green within 11 of 89, while blue
        // isn't compared.
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            lit += std::abs(image.pixels[i] - int(kBalloonColour.x * 255)) < 12 &&
                   std::abs(image.pixels[i + 1] - int(kBalloonColour.y * 255)) < 12;
        // More than 45,600 of the balloon's 48,000 pixels must match, so one cut off by over 5%
        // fails.
        EXPECT_GT(lit, int(0.95f * kBalloonPixels.x * kBalloonPixels.y)) << "at step " << step;
    }
}

}  // namespace
}  // namespace snoozle
