#pragma once
#include "core/ports/AbTestPort.hpp"

namespace snoozle {

/// The seven test iterations the game runs, each with its stored group.
enum class AbIteration { One, Two, Three, Four, Five, InterstitialOps, NoTouchInterstitial };

/// The advertising values of the two interstitial iterations, read by the advertising manager.
struct AbInterstitialRules {
    int minLevelForEarlyInterstitial = 0;
    bool showNoTouchInterstitial = false;
    float mindurationForNoTouchInterstitial = 0;
};

/// The group tables: which flags each group of each iteration switches on. Every iteration
/// writes only its own flags.
class ABTestGroups {
  public:
    static constexpr int kIterationCount = 7;

    /// The key its group is stored under.
    static const char* key(AbIteration iteration);
    /// How many groups it has (0 .. count - 1).
    static int groupCount(AbIteration iteration);
    /// Whether its flags are copied into the character and the level order when set.
    static bool pushed(AbIteration iteration) { return iteration <= AbIteration::Five; }
    /// Writes the iteration's flags for group (its other flags false); a group outside the
    /// table changes nothing and answers false.
    static bool apply(AbIteration iteration, int group, ABTestFlags& flags,
                      AbInterstitialRules& rules);
};

}  // namespace snoozle
