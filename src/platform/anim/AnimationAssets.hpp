#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.hpp"

namespace snoozle {

/// Loads animation clips and controllers from JSON files, once each: every animator that
/// names the same file shares one copy. Errors name the file and the JSON path.
class AnimationAssets {
  public:
    /// The clip in a file; throws AnimationError when it cannot be read.
    static std::shared_ptr<const AnimationClip> clip(const std::filesystem::path& file);
    /// The controller in a file (its clips are paths relative to the same asset folder).
    static std::shared_ptr<const AnimatorController> controller(const std::filesystem::path& file,
                                                                const std::filesystem::path& root);
    /// Forgets every loaded asset (tests, reloads).
    static void clear();
};

}  // namespace snoozle
