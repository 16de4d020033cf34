/*
 * Keeps named builder functions in a list whose positions serve as build indices, and runs one
 * against a fresh Scene on each build.
 */
#include "platform/core/SceneSource.hpp"

namespace snoozle {

int CodeSceneSource::add(std::string name, Builder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
    return sceneCount() - 1;
}

std::unique_ptr<Scene> CodeSceneSource::build(int index, std::string& error) {
    if (index < 0 || index >= sceneCount()) {
        error = "no scene with build index " + std::to_string(index) + " (the build has " +
                std::to_string(sceneCount()) + ")";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(index, scenes_[size_t(index)].first);
    // The scene already has its index and name here, so the builder only fills it.
    scenes_[size_t(index)].second(*scene);
    return scene;
}

}  // namespace snoozle
