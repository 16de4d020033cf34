#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/SceneSource.hpp"
#include "platform/scene/BuildList.hpp"

namespace snoozle {

/// Scenes from a build folder: build.json lists the scene files by build index. Building a
/// scene reads its file and prefabs afresh, so edited data shows on the next load.
class FileSceneSource : public SceneSource {
  public:
    /// Reads the list of a build (its folder, or a list file: see BuildList::listFile) and names
    /// the build's layers. An unreadable list gives a build without scenes whose loads say why.
    explicit FileSceneSource(const std::filesystem::path& build);

    int sceneCount() const override { return static_cast<int>(list_.scenes().size()); }
    /// Builds scene `index`; structural problems refuse the load, the rest are logged.
    std::unique_ptr<Scene> build(int index, std::string& error) override;
    std::filesystem::path assetFolder() const override { return folder_; }
    /// The folder holding build.json.
    const std::filesystem::path& folder() const { return folder_; }
    /// The scene file of a build index (relative to the folder).
    const std::string& sceneFile(int index) const { return list_.scenes().at(size_t(index)); }

  private:
    std::filesystem::path folder_;
    BuildList list_;
    std::string listError_;
};

}  // namespace snoozle
