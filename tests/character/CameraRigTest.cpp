// The camera rig of every level scene of the game's build and of the new-level template: the
// camera manager hands each game event to the rig's matching view, the main camera shows it,
// and a win chooses the zoom before the win screen opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeldAbGroups.hpp"
#include "character/CameraManager.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/EventManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/CameraShaker.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/trace/EventTrace.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets";
const std::filesystem::path kTemplate =
    std::filesystem::path(SNOOZLE_TEST_DIR) / "../scripts/level-kit/template.json";
constexpr int kTemplateScene = -1;

struct LevelScene {
    const char* name;
    int index;  ///< build index, or kTemplateScene
};
const LevelScene kLevelScenes[] = {{"Level1", 2},   {"Level2", 3},  {"stand-in Level", 4},
                                   {"Entry35", 36}, {"Level3", 46}, {"template", kTemplateScene}};

class CameraRigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));
    }
    void TearDown() override { Log::setEnabled(true); }

    // Loads the scene and runs its first frame, in the centred-lerp group (iteration Two,
    // group 1) or the default one, held as a tester's choice so the A/B manager's creation
    // pushes it into the character before its start.
    void open(const LevelScene& level, bool lerp) {
        const std::string file = level.index == kTemplateScene
                                     ? kTemplate.string()
                                     : (kAssets / source().sceneFile(level.index)).string();
        engine.loadScene([file, lerp](Scene& s) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            SceneLoader loader(kAssets);
            EXPECT_TRUE(loader.loadText(s, text.str(), file)) << file;
            test::holdAbGroups(s, {{AbIteration::Two, lerp ? 1 : 0}});
        });
        engine.frame(1.0 / 60);
        ASSERT_EQ(engine.lastLoadError(), "") << level.name;
    }
    const FileSceneSource& source() {
        static const FileSceneSource build(kAssets);
        return build;
    }
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    StateDrivenCamera& rig() {
        CameraManager* manager = CameraManager::instance.get();
        if (!manager || !manager->stateDrivenCamera) throw std::runtime_error("no camera manager");
        auto* rig = manager->stateDrivenCamera->getComponent<StateDrivenCamera>();
        if (!rig) throw std::runtime_error("the manager's rig has no state-driven camera");
        return *rig;
    }
    Engine engine;
};

// Each game event, and the start view a continued gun level asks for, picks its own view, and
// the main camera shows that view once the rig's blend is over.
TEST_F(CameraRigTest, EachGameEventShowsItsViewInEveryLevelScene) {
    struct Case {
        void (*raise)();
        const char* view;
    };
    const Case cases[] = {
        {EventManager::WinEvent, "ZoomCamera"},
        {EventManager::EndLevelEvent, "EndCamera"},
        {EventManager::OnJailEvent, "JailCamera"},
        {[] { CameraManager::Trigger("StartCamera_AnimationTrigger"); }, "StartCamera"},
        {EventManager::OnGameEvent, "OnGameCamera"},
    };
    for (const LevelScene& level : kLevelScenes) {
        open(level, true);
        Camera* main = Camera::main();
        ASSERT_NE(main, nullptr) << level.name;
        EXPECT_NE(main->gameObject().getComponent<CameraShaker>(), nullptr) << level.name;
        auto* brain = main->gameObject().getComponent<CameraBrain>();
        ASSERT_NE(brain, nullptr) << level.name;
        EXPECT_EQ(brain->liveCamera(), &rig()) << level.name;
        EXPECT_EQ(rig().currentState(), "OnGameCamera") << level.name;
        for (const Case& c : cases) {
            c.raise();
            EXPECT_EQ(rig().currentState(), c.view) << level.name;
            seconds(1.0);
            const VirtualCamera* shown = rig().liveChild();
            ASSERT_NE(shown, nullptr) << level.name << " " << c.view;
            EXPECT_EQ(shown->name(), c.view) << level.name;
            EXPECT_LT(glm::distance(main->transform().position(), shown->state().position), 0.01f)
                << level.name << " " << c.view;
        }
    }
}

// Whatever the A/B group says about the lerp, the game view follows the sleeper along its
// path: the smoothed target in the centred-lerp group, the sleeper itself without it.
TEST_F(CameraRigTest, TheGameViewFollowsTheSleeperWithAndWithoutTheLerp) {
    for (const LevelScene& level : kLevelScenes)
        for (bool lerp : {true, false}) {
            open(level, lerp);
            const SnoozleCharacter& ch = *engine.scene().findFirst<SnoozleCharacter>();
            ASSERT_EQ(bool(ch.cameraTargetObject), lerp) << level.name;
            const VirtualCamera* view = rig().liveChild();
            ASSERT_NE(view, nullptr);
            const Transform* followed =
                lerp ? &ch.cameraTargetObject->transform() : &ch.transform();
            EXPECT_EQ(view->follow.get(), followed) << level.name << (lerp ? " lerp" : "");
            EXPECT_EQ(view->lookAt.get(), followed) << level.name << (lerp ? " lerp" : "");
        }
}

// The camera subscribes at creation and the level interface at start: when the zoom is asked
// for, the win screen has not begun to open, and the camera has zoomed in by the time it shows.
TEST_F(CameraRigTest, TheWinZoomComesBeforeTheWinScreen) {
    for (const LevelScene& level : {kLevelScenes[0], kLevelScenes[2]}) {
        open(level, true);
        UIManager& ui = *engine.scene().findFirst<UIManager>();
        int zooms = 0;
        bool screenOpening = true;
        const int id = EventTrace::listen([&](std::string_view name) {
            if (name != "CameraManager.trigger ZoomCamera_AnimationTrigger") return;
            ++zooms;
            screenOpening = ui.hasGameFinished;
        });
        EventManager::WinEvent();
        EventTrace::unlisten(id);
        EXPECT_EQ(zooms, 1) << level.name;
        EXPECT_FALSE(screenOpening) << level.name;
        EXPECT_TRUE(ui.hasGameFinished) << level.name;
        for (int i = 0; i < 600 && !ui.winGameUI->activeInHierarchy(); ++i)
            engine.frame(1.0 / 60);
        ASSERT_TRUE(ui.winGameUI->activeInHierarchy()) << level.name;
        EXPECT_LT(glm::distance(Camera::main()->transform().position(),
                                rig().liveChild()->state().position),
                  0.01f)
            << level.name;
        EXPECT_EQ(rig().liveChild()->name(), "ZoomCamera") << level.name;
    }
}

}  // namespace
}  // namespace snoozle
