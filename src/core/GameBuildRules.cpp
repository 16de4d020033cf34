/*
 * Adds the game's own build checks to the scene checker during static initialisation. The check
 * first looks for a SceneSystem in the built scenes and reports nothing without one. Otherwise it
 * compares the number of listed scenes with what the loading flow needs, then looks at the level
 * order of each built scene. Problems are appended to the caller's list, and finding one does not
 * stop the later checks.
 */
#include "core/GameBuildRules.hpp"

#include <string>

#include "core/LevelLayoutManager.hpp"
#include "core/SceneSystem.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle {
namespace {

// The comma expression gives the addRule call a value that can initialise a constant; the
// registration is its side effect.
[[maybe_unused]] const bool kRegistered = (SceneChecker::addRule(&GameBuildRules::check), true);

// Every scene but the logo moves on through the level order (SceneSystem::SceneToLoad); without
// its LevelLayoutManager the game stands still there.
void checkLevelOrder(const CheckedBuild::Built& b, std::vector<SceneProblem>& out) {
    // The systems are collected first and judged after the walk, because the manager may sit on an
    // object visited later than they are.
    std::vector<SceneSystem*> systems;
    bool order = false;
    b.scene->forEachObject([&](GameObject& go) {
        if (auto* s = go.getComponent<SceneSystem>(); s && s->sceneTypes != SceneTypes::Logo)
            systems.push_back(s);
        order = order || go.getComponent<LevelLayoutManager>();
    });
    if (order) return;
    for (SceneSystem* s : systems) {
        out.push_back({b.shown, "",
                       "SceneSystem on '" + s->gameObject().name() +
                           "' moves on to the next level, but the scene has no "
                           "LevelLayoutManager to say which"});
    }
}

bool holdsSceneSystem(const CheckedBuild::Built& b) {
    bool found = false;
    b.scene->forEachObject(
        [&](GameObject& go) { found = found || go.getComponent<SceneSystem>(); });
    return found;
}

}  // namespace

void GameBuildRules::check(const CheckedBuild& build, std::vector<SceneProblem>& out) {
    bool game = false;
    for (const CheckedBuild::Built& b : build.built)
        game = game || holdsSceneSystem(b);
    if (!game) return;
    // The logo opens the loading scene by index, and the loading scene a level after it.
    constexpr size_t kFirstLevel = SceneSystem::kLoadingScene + 1;
    // Indices start at zero, so a count equal to kFirstLevel is still one scene short of having
    // that index.
    if (build.scenes.size() <= kFirstLevel)
        out.push_back({build.listFile, "/scenes",
                       "the game opens the loading scene at build index " +
                           std::to_string(SceneSystem::kLoadingScene) + " and levels from index " +
                           std::to_string(kFirstLevel) + ", but the build lists " +
                           std::to_string(build.scenes.size()) + " scene(s)"});
    for (const CheckedBuild::Built& b : build.built)
        checkLevelOrder(b, out);
}

}  // namespace snoozle
