#pragma once

namespace snoozle {

/// The child-index paths of a decoration spot's button (each of game canvas 8/0 to 8/3).
class DecorationPaths {
  public:
    /// The "<collected> / <cost>" text.
    static constexpr const char* kCountText = "0";
    /// The filled image showing the stage's progress.
    static constexpr const char* kFillImage = "1";
};

}  // namespace snoozle
