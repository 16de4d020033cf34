#pragma once
#include <filesystem>

namespace snoozle {

/// The game's assets folder: $SNOOZLE_ASSETS when set, else the first `assets` folder holding
/// build.json found walking up from the working folder, then from the executable's folder
/// (so runs from a build folder inside the checkout find it); "assets" when none is found.
std::filesystem::path assetsFolder();

}  // namespace snoozle
