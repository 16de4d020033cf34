#pragma once
// What a distance past either end of a path means. Every distance query of the paths goes
// through resolveDistance, so the rules live in one place.

namespace snoozle {

/// How a path maps distances outside [0, L] back onto itself.
enum class EndOfPath {
    Loop = 0,     ///< modulo L into (0, L]: -d is d before the end; 0 and every multiple of L is the end
    Reverse = 1,  ///< ping-pong with period 2L: L is the end, 2L the start again; -d mirrors d
    Stop = 2,     ///< clamped to [0, L]
};

/// Distance in [0, length] that d stands for under the rule; 0 for a path of no length and for
/// NaN, and the nearer end for infinities under Stop (the start under Loop and Reverse).
double resolveDistance(double d, double length, EndOfPath end);

}  // namespace snoozle
