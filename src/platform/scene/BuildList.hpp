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

    /// Reads folder/build.json; problems go to ctx (an unreadable list has no scenes).
    static BuildList read(const std::filesystem::path& folder, FieldContext& ctx);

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
