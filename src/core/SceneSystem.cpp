/*
 * Moves the game from scene to scene. The logo scene waits and opens the loading scene, which
 * waits briefly and then opens either the garden or the level design that LevelLayoutManager names
 * for the stored level. Raising OnNextLevel leads back to the loading scene, so the level must
 * already be stored by then. The choice passes from scene to scene through the key-value store,
 * where FromGardenScene also records visits to the garden.
 */
#include "core/SceneSystem.hpp"

#include <algorithm>

#include "core/EventManager.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/StoredKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {
KeyValueStore& store() {
    return Engine::current().store();
}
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

// The event slot is static and outlives this component, so the handler added here has to be
// removed in onDisable. Game and Garden scenes start no routine and wait for calls.
void SceneSystem::onStart() {
    EventManager::OnNextLevel.add<&SceneSystem::NextMiniGameSceneSystem>(this);
    subscribed_ = true;
    if (sceneTypes == SceneTypes::Logo) startRoutine(LogoSceneWaiter(this));
    if (sceneTypes == SceneTypes::Loading) startRoutine(LoadMainScene(this));
}

void SceneSystem::onDisable() {
    // onDisable may come before onStart has subscribed, and may come again later; the flag lets
    // the removal run only after an add.
    if (!subscribed_) return;
    EventManager::OnNextLevel.remove<&SceneSystem::NextMiniGameSceneSystem>(this);
    subscribed_ = false;
}

Routine SceneSystem::LogoSceneWaiter(SceneSystem*) {
    // The flag is stored and survives a restart, so it is cleared before the first scene change of
    // a new run.
    store().setInt(StoredKeys::FromGardenScene, 0);
    co_await WaitSeconds{2};
    load(kLoadingScene);
}

Routine SceneSystem::LoadMainScene(SceneSystem* self) {
    Log::write("restartingen");
    co_await WaitSeconds{0.5f};
    self->LoadNexLevel();
}

// Build indices lie one above the order's entries: entry 45 loads scene 46.
int SceneSystem::SceneToLoad() const {
    // Every scene that moves on carries a level-order manager; without one this is a scene
    // error, reported like any missing reference.
    return LevelLayoutManager::instance->CurrentLevelToLoad() + 1;
}

// A stored level equal to kGardenLevel leads to the garden instead of a level design.
void SceneSystem::LoadNexLevel() {
    const int level = StoredKeys::ReadLevel(store());
    if (level == kGardenLevel) {
        OpenGardenScene();
    } else {
        load(SceneToLoad());
    }
}

void SceneSystem::OpenGardenScene() {
    store().setInt(StoredKeys::FromGardenScene, 1);
    load(kGardenScene);
}

// Skips the kGardenLevel test of LoadNexLevel, so it opens a level design even when that test
// would lead to the garden.
void SceneSystem::OpenCurrentLevel() {
    store().setInt(StoredKeys::FromGardenScene, 0);
    load(SceneToLoad());
}

void SceneSystem::NextMiniGameSceneSystem() {
    load(kLoadingScene);
}

void SceneSystem::GoToSelectedLevel(int levelToGo) {
    // The level is stored before LoadNexLevel reads it back. A choice of 0 or less becomes level
    // 1, and choosing kGardenLevel opens the garden.
    StoredKeys::StoreLevel(store(), std::clamp(levelToGo, 1, kHighestSelectableLevel));
    LoadNexLevel();
}

void SceneSystem::SkiplEvelReward() {
    // With a level interface present the whole step is left to it; the return keeps the level from
    // also being raised below.
    if (UIManager::instance) {
        UIManager::instance->ToNextLevel();
        return;
    }
    // A scene without the level interface goes on the same way: one level up, then the next
    // level's scene.
    StoredKeys::StoreLevel(store(), StoredKeys::ReadLevel(store()) + 1LL);
    LoadNexLevel();
}

}  // namespace snoozle
