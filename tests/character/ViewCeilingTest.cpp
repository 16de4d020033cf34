// The height the finger may lift a held limb to: the line a margin under the top of the main
// camera's view, reached by the head (or the limb itself, whichever is higher on screen).
#include <gtest/gtest.h>

#include <cmath>

#include "character/ViewCeiling.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

// The game view of the level scenes: 3.4 m up and 5.8 m back from the sleeper, looking at it.
class ViewCeilingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.loadScene([](Scene& s) {
            GameObject& go = s.createObject("Main");
            go.setTag(Camera::kMainTag);
            go.addComponent<Camera>().fieldOfView = 50;
            go.transform().setPosition({0, 3.4f, -5.8f});
            go.transform().setRotation(math::lookRotation(Vec3(0, -3.4f, 5.8f)));
        });
        engine.frame(1.0 / 60);
    }
    const Camera& camera() { return *Camera::main(); }
    float shownY(const Vec3& p) {
        return camera().worldToScreenPoint(p).y / camera().pixelSize().y;
    }
    Engine engine;
};

TEST_F(ViewCeilingTest, TheLineShowsAMarginUnderTheTopAtTheDepthOfThePoint) {
    for (const Vec3& p : {Vec3(0, 1, 0), Vec3(-1.5f, 0.2f, 0.8f), Vec3(2, 5, -2)}) {
        const float top = ViewCeiling::topAt(camera(), p);
        EXPECT_NEAR(shownY({p.x, top, p.z}), 1 - ViewCeiling::kTopMargin, 1e-3f) << p.x;
    }
    EXPECT_TRUE(std::isinf(ViewCeiling::topAt(camera(), {0, 1, -9}))) << "behind the camera";
}

TEST_F(ViewCeilingTest, TheHeldLimbRisesOnlyAsFarAsTheHeadAndItselfStayUnderTheLine) {
    const float top = ViewCeiling::topAt(camera(), {0, 0, 0});
    struct Case {
        const char* what;
        Vec3 limb, head;
        float ceiling;
    };
    const Case cases[] = {
        {"hips under the head", {0, 1, 0}, {0, 1.7f, 0}, top - 0.7f},
        {"head already at the line", {0, top - 0.7f, 0}, {0, top, 0}, top - 0.7f},
        {"head past the line: back down", {0, 1.6f, 0}, {0, top + 0.3f, 0}, 1.3f},
        {"foot above the head: its own line", {0, 1.5f, 0}, {0, 0.8f, 0}, top},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ViewCeiling::forHeld(camera(), c.limb, c.head), c.ceiling, 1e-3f) << c.what;
}

}  // namespace
}  // namespace snoozle
