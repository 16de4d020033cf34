#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace snoozle {

/// Reads whole data files (scenes, scripts, assets, settings). Only a regular file is read: a
/// folder, a pipe, a device or a dangling link is refused before it is opened, so a reader
/// never blocks on a pipe or reads a device without end; nothing is thrown.
class DataFile {
  public:
    /// The bytes of the file, or nothing with why it cannot be read ("it is a folder").
    static std::optional<std::string> read(const std::filesystem::path& file, std::string& why);
};

}  // namespace snoozle
