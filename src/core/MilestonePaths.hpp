#pragma once

namespace snoozle {

/// The milestone strip of the game canvas and the children of each of its slots, by child
/// index. LevelLayoutManager declares them (with "*" for every slot), so the scene checker
/// reports a canvas that lacks one.
class MilestonePaths {
  public:
    /// The strip, below the game canvas.
    static constexpr const char* kStrip = "2/10/0";
    /// Below a slot: the done, current and locked markers, the special level's icon (Image) and
    /// the level number (Text).
    static constexpr const char* kDone = "0";
    static constexpr const char* kCurrent = "1";
    static constexpr const char* kLocked = "2";
    static constexpr const char* kIcon = "3";
    static constexpr const char* kNumber = "4";
    /// The same, below every slot of the strip, for the declarations.
    static constexpr const char* kEveryDone = "2/10/0/*/0";
    static constexpr const char* kEveryCurrent = "2/10/0/*/1";
    static constexpr const char* kEveryLocked = "2/10/0/*/2";
    static constexpr const char* kEveryIcon = "2/10/0/*/3";
    static constexpr const char* kEveryNumber = "2/10/0/*/4";
};

}  // namespace snoozle
