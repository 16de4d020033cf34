/*
 * Turns a build list into scenes on demand. The constructor reads the list once and applies its
 * layer names; build then makes a new scene and a new loader for each call. A failed load returns
 * null with the text in error, while warnings go to the log and the scene is still returned.
 */
#include "platform/scene/FileSceneSource.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {
constexpr size_t kErrorsShown = 5;
}

FileSceneSource::FileSceneSource(const std::filesystem::path& build)
    : folder_(BuildList::folderOf(build)) {
    FieldContext ctx;
    list_ = BuildList::read(build, ctx);
    list_.applyLayers();
    // The context ends with the constructor, so the first problem is kept here for build to append
    // when an index is out of range.
    if (!ctx.errors().empty()) listError_ = ctx.errors().front().text();
}

std::unique_ptr<Scene> FileSceneSource::build(int index, std::string& error) {
    if (index < 0 || index >= sceneCount()) {
        error = "no scene with build index " + std::to_string(index) + " (the build has " +
                std::to_string(sceneCount()) + ")";
        if (!listError_.empty()) error += "; " + listError_;
        return nullptr;
    }
    const std::string& file = sceneFile(index);
    auto scene = std::make_unique<Scene>(index, std::filesystem::path(file).stem().string());
    SceneLoader loader(folder_);
    if (!loader.loadFile(*scene, file)) {
        const auto& errors = loader.errors();
        // Seven problems give five lines and then "(2 more problems)".
        for (size_t i = 0; i < errors.size() && i < kErrorsShown; ++i)
            error += (i ? "\n" : "") + errors[i].text();
        if (errors.size() > kErrorsShown)
            error += "\n(" + std::to_string(errors.size() - kErrorsShown) + " more problems)";
        // The partly filled scene is destroyed here with its unique_ptr.
        return nullptr;
    }
    for (const SceneProblem& p : loader.warnings())
        Log::problem(p.text());
    return scene;
}

}  // namespace snoozle
