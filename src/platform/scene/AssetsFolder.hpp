#pragma once
#include <filesystem>

namespace snoozle {

/// The game's assets folder: $SNOOZLE_ASSETS when set, else the first `assets` folder holding
/// build.json found walking up from the working folder, then from the executable's folder
/// (so runs from a build folder inside the checkout find it); "assets" when none is found.
std::filesystem::path assetsFolder();

/// The folder the running build's assets are under: the engine's scene source's folder, else
/// assetsFolder(). Asset paths in scenes are relative to it, whatever loads them.
std::filesystem::path buildAssetsFolder();

}  // namespace snoozle
