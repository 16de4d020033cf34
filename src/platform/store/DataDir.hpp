#pragma once
#include <filesystem>

namespace snoozle {

/// Name of the preferences database inside the data folder.
inline constexpr const char* kStoreFileName = "prefs.db";

/// Folder for the game's saved data: $XDG_DATA_HOME/snoozle, else $HOME/.local/share/snoozle,
/// else ./snoozle-data.
std::filesystem::path defaultDataDir();

/// Full path of the preferences database inside defaultDataDir().
std::filesystem::path defaultStorePath();

}  // namespace snoozle
