#include "core/SceneSystem.hpp"

#include <algorithm>

#include "core/EventManager.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/Progress.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/LevelInterface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle {
namespace {
void load(int buildIndex) {
    Engine::current().loadScene(buildIndex);
}
}  // namespace

SNOOZLE_REGISTER(SceneSystem);

void SceneSystem::describe(TypeBuilder<SceneSystem>& b) {
    b.enumNames<SceneTypes>({"Logo", "Loading", "Game", "Garden"})
        .field("sceneTypes", &SceneSystem::sceneTypes)
        .method("LoadNexLevel", &SceneSystem::LoadNexLevel)
        .method("OpenGardenScene", &SceneSystem::OpenGardenScene)
        .method("OpenCurrentLevel", &SceneSystem::OpenCurrentLevel)
        .method("NextMiniGameSceneSystem", &SceneSystem::NextMiniGameSceneSystem)
        .method("GoToSelectedLevel", &SceneSystem::GoToSelectedLevel)
        .method("SkiplEvelReward", &SceneSystem::SkiplEvelReward);
}

void SceneSystem::onCreate() {
    claimInstance(this);
}

void SceneSystem::onStart() {
    subscriptions_.add<&SceneSystem::NextMiniGameSceneSystem>(EventManager::OnNextLevel, this);
    if (sceneTypes == SceneTypes::Logo) startRoutine(LogoSceneWaiter(this));
    if (sceneTypes == SceneTypes::Loading) startRoutine(LoadMainScene(this));
}

void SceneSystem::onDisable() {
    subscriptions_.dropAll();
}

Routine SceneSystem::LogoSceneWaiter(SceneSystem*) {
    Progress::current().setFromGarden(false);
    co_await WaitSeconds{2};
    load(kLoadingScene);
}

Routine SceneSystem::LoadMainScene(SceneSystem* self) {
    Log::write("restartingen");
    co_await WaitSeconds{0.5f};
    self->LoadNexLevel();
}

int SceneSystem::SceneToLoad() const {
    // Every scene that moves on carries a level-order manager; without one this is a scene
    // error, reported like any missing reference.
    return LevelLayoutManager::instance->CurrentLevelToLoad() + 1;
}

void SceneSystem::LoadNexLevel() {
    const int level = Progress::current().level();
    if (level == kGardenLevel) {
        OpenGardenScene();
    } else {
        load(SceneToLoad());
    }
}

void SceneSystem::OpenGardenScene() {
    Progress::current().setFromGarden(true);
    load(kGardenScene);
}

void SceneSystem::OpenCurrentLevel() {
    Progress::current().setFromGarden(false);
    load(SceneToLoad());
}

void SceneSystem::NextMiniGameSceneSystem() {
    load(kLoadingScene);
}

void SceneSystem::GoToSelectedLevel(int levelToGo) {
    Progress::current().setLevel(std::clamp(levelToGo, 1, kHighestSelectableLevel));
    LoadNexLevel();
}

void SceneSystem::SkiplEvelReward() {
    if (LevelInterface::present()) {
        LevelInterface::get().ToNextLevel();
        return;
    }
    // A scene without the level interface goes on the same way: one level up, then the next
    // level's scene.
    Progress::current().toNextLevel();
    LoadNexLevel();
}

}  // namespace snoozle
