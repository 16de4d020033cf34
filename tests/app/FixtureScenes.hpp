#pragma once
// The pieces the fixture builds of the level tests share: the scene kind of a build index, the
// scene system object, the game canvas with its level interface, and a build of 61 scenes made
// from JSON documents, so that every move to another level can be followed to its build index.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SceneSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle::test {

/// The kind of the fixture scene at a build index: a level unless it is the logo, loading or
/// garden one.
inline SceneTypes fixtureSceneType(int index) {
    if (index == SceneSystem::kLogoScene) return SceneTypes::Logo;
    if (index == SceneSystem::kLoadingScene) return SceneTypes::Loading;
    return index == SceneSystem::kGardenScene ? SceneTypes::Garden : SceneTypes::Game;
}

/// The "Systems" object: the scene system of that kind and the level order.
inline nlohmann::json fixtureSystems(int index) {
    return {{"name", "Systems"},
            {"components",
             {{{"type", "SceneSystem"}, {"sceneTypes", int(fixtureSceneType(index))}},
              {{"type", "LevelLayoutManager"}}}}};
}

/// The game canvas prefab, its level interface measuring progress towards the object "Finish".
inline nlohmann::json fixtureCanvas() {
    return {{"prefab", "prefabs/GameCanvas.json"},
            {"name", "GameCanvas"},
            {"overrides",
             {{"", {{"components", {{"UIManager", {{"progressTargets", {"Finish"}}}}}}}}}}};
}

/// Gives the engine a build of every scene up to the garden, each loaded from doc(index) with
/// the assets of folder; a problem in a document fails the test, named after file.
inline void useFixtureBuild(Engine& engine, const std::string& folder, const std::string& file,
                            std::function<nlohmann::json(int)> doc) {
    // The game's layer names come with its build list.
    engine.setSceneSource(std::make_unique<FileSceneSource>(folder));
    auto build = std::make_unique<CodeSceneSource>();
    for (int i = 0; i <= SceneSystem::kGardenScene; ++i)
        build->add("Scene" + std::to_string(i), [folder, file, doc, i](Scene& s) {
            SceneLoader loader(folder);
            if (!loader.loadJson(s, doc(i), file))
                for (const SceneProblem& p : loader.errors())
                    ADD_FAILURE() << p.jsonPath << ": " << p.message;
        });
    engine.setSceneSource(std::move(build));
}

}  // namespace snoozle::test
