#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"

namespace snoozle {

/// Where scenes come from, by build index (scene files, or code in tests).
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    /// Number of scenes in the build.
    virtual int sceneCount() const = 0;
    /// Builds scene `index` without running callbacks; on failure returns nullptr and says why.
    virtual std::unique_ptr<Scene> build(int index, std::string& error) = 0;
    /// The folder this build's asset files are under; empty: the game's assets folder.
    virtual std::filesystem::path assetFolder() const { return {}; }
};

/// Scenes made by code, one builder per build index.
class CodeSceneSource : public SceneSource {
  public:
    using Builder = std::function<void(Scene&)>;
    /// Appends a scene; returns its build index.
    int add(std::string name, Builder builder);
    int sceneCount() const override { return static_cast<int>(scenes_.size()); }
    std::unique_ptr<Scene> build(int index, std::string& error) override;

  private:
    std::vector<std::pair<std::string, Builder>> scenes_;
};

}  // namespace snoozle
