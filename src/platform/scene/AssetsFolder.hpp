#pragma once
#include <filesystem>

namespace snoozle {

/// The game's assets folder: $SNOOZLE_ASSETS when set, else the first `assets` folder holding
/// build.json found walking up from the working folder, then from the executable's folder
/// (so runs from a build folder inside the checkout find it), else sourceAssetsFolder().
std::filesystem::path assetsFolder();

/// The assets/ of the source tree the program was built from ("assets" when it is unknown).
std::filesystem::path sourceAssetsFolder();

/// One of the engine's own files (the shaders folder, the default font) for a build: under the
/// build's folder when it has it, else under sourceAssetsFolder(). Never another checkout's.
std::filesystem::path engineFile(const std::filesystem::path& buildFolder,
                                 const std::filesystem::path& relative);

/// The folder the running build's assets are under: the engine's scene source's folder, else
/// assetsFolder(). Asset paths in scenes are relative to it, whatever loads them.
std::filesystem::path buildAssetsFolder();

}  // namespace snoozle
