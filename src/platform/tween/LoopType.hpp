#pragma once

namespace snoozle {

/// How a looping tween begins each new pass.
enum class LoopType {
    Restart,      ///< every pass runs from the start value to the end value
    Yoyo,         ///< passes alternate: there, back, there...
    Incremental,  ///< every pass starts where the last one ended and moves by the same change
};

}  // namespace snoozle
