#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// The build list (build.json): scene files by build index and the build's layer names.
class BuildList {
  public:
    /// The list file inside a build folder.
    static constexpr const char* kFileName = "build.json";

    /// Reads a build's list (see listFile); problems go to ctx (an unreadable list has no scenes).
    static BuildList read(const std::filesystem::path& build, FieldContext& ctx);
    /// The list file of a build: the build itself when it names a .json file (a demo or tool
    /// build sharing the game's assets), else build.json inside the build folder.
    static std::filesystem::path listFile(const std::filesystem::path& build);
    /// The folder scene and asset paths of a build are relative to.
    static std::filesystem::path folderOf(const std::filesystem::path& build);

    /// Scene files relative to the build folder, by build index.
    const std::vector<std::string>& scenes() const { return scenes_; }
    /// Layer names the build gives (name, layer).
    const std::vector<std::pair<std::string, int>>& layers() const { return layers_; }
    /// Names the build's layers in the engine's layer table.
    void applyLayers() const;

  private:
    std::vector<std::string> scenes_;
    std::vector<std::pair<std::string, int>> layers_;
};

}  // namespace snoozle
