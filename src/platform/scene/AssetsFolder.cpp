/*
 * Finds the folder that asset paths start from and the engine's own files. buildAssetsFolder
 * prefers the folder of the running engine's scene source and falls back on assetsFolder, which
 * tries the environment, two upward searches and lastly the source tree. The order of these tries
 * decides which assets a run sees.
 */
#include "platform/scene/AssetsFolder.hpp"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneSource.hpp"

namespace snoozle {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> findUpwards(const fs::path& from) {
    std::error_code ec;
    fs::path dir = fs::absolute(from, ec);
    if (ec) return std::nullopt;
    for (;; dir = dir.parent_path()) {
        std::error_code missing;  // a folder without assets/ is no error here
        if (fs::is_regular_file(dir / "assets" / "build.json", missing)) return dir / "assets";
        // The root folder is its own parent, which is what ends the climb.
        if (dir == dir.parent_path()) return std::nullopt;
    }
}

}  // namespace

fs::path buildAssetsFolder() {
    if (Engine::exists())
        if (const SceneSource* source = Engine::current().sceneSource())
            if (fs::path folder = source->assetFolder(); !folder.empty()) return folder;
    return assetsFolder();
}

fs::path assetsFolder() {
    // An empty variable counts as unset; any other value is returned as it stands, without looking
    // for build.json.
    if (const char* env = std::getenv("SNOOZLE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (auto found = findUpwards(fs::current_path(ec))) return *found;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (auto found = findUpwards(exe.parent_path())) return *found;
    return sourceAssetsFolder();
}

fs::path sourceAssetsFolder() {
#ifdef SNOOZLE_SOURCE_ASSETS
    return SNOOZLE_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

fs::path engineFile(const fs::path& buildFolder, const fs::path& relative) {
    std::error_code ec;
    const fs::path own = buildFolder / relative;
    if (fs::exists(own, ec)) return own;
    const fs::path source = sourceAssetsFolder() / relative;
    // When neither file exists the build's own path comes back, so the result may name a file that
    // is not there.
    return fs::exists(source, ec) ? source : own;
}

}  // namespace snoozle
