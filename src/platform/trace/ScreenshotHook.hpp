#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace snoozle {

/// The one way to save a picture of the current frame. The renderer installs the hook; without
/// a renderer (headless without GL) there is none and taking a screenshot is a clear error.
class ScreenshotHook {
  public:
    /// Writes the current frame to the file; returns false and says why on failure.
    using Hook = std::function<bool(const std::filesystem::path& file, std::string& error)>;

    /// Installs the hook (an empty one removes it).
    static void set(Hook hook);
    /// Whether a hook is installed.
    static bool available();
    /// Takes a screenshot through the hook; fails with a message when there is none.
    static bool take(const std::filesystem::path& file, std::string& error);
};

}  // namespace snoozle
