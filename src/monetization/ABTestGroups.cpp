#include "monetization/ABTestGroups.hpp"

#include <array>
#include <initializer_list>
#include <vector>

#include "core/StoredKeys.hpp"

namespace snoozle {
namespace {

using Flag = bool ABTestFlags::*;
using Group = std::vector<Flag>;
using F = ABTestFlags;

// The flag iterations, One to Five: each group's flags that are on. The row's flags are all
// that any of its groups names; a group switches the others of the row off.
const std::array<std::vector<Group>, 5>& flagTables() {
    static const std::array<std::vector<Group>, 5> tables = {{
        {{&F::ragdollPassOut, &F::areOutlinesOrange},
         {&F::skipRewarded, &F::areOutlinesOrange},
         {&F::ragdollPassOut, &F::outlinePulsate, &F::greenSpherePulsate,
          &F::specialLevelTutorialsOpen}},
        {{}, {&F::centerDraggedLimbs}, {&F::newSpecialLevelLayout}},
        {{}, {&F::necessaryTextsOnly}, {&F::easierToReadText}, {&F::voiceOverAudio}},
        {{&F::increaseSpeedDuringLevel, &F::grabObjectsBeforCharacter, &F::canShowMideLevelAd},
         {&F::increaseSpeedDuringLevel},
         {&F::grabObjectsBeforCharacter},
         {&F::canShowMideLevelAd}},
        {{}, {&F::improvedControlls}, {&F::levelReordering01}},
    }};
    return tables;
}

void applyFlags(const std::vector<Group>& table, int group, ABTestFlags& flags) {
    for (const Group& g : table)
        for (Flag f : g)
            flags.*f = false;
    for (Flag f : table[size_t(group)])
        flags.*f = true;
}

// Interstitial ops, by group: the early interstitial before the win screen, and the level
// below which the standard interstitial never shows.
struct EarlyRule {
    bool early;
    int minLevel;
};
constexpr std::array<EarlyRule, 4> kOps = {{{false, 0}, {true, 0}, {true, 3}, {true, 5}}};
// No-touch interstitial, by group: whether it shows, and after how many untouched seconds.
struct NoTouchRule {
    bool show;
    float seconds;
};
constexpr std::array<NoTouchRule, 4> kNoTouch = {{{false, 0}, {true, 7}, {true, 10}, {true, 15}}};

}  // namespace

const char* ABTestGroups::key(AbIteration iteration) {
    namespace K = StoredKeys;
    static constexpr std::array<const char*, kIterationCount> keys = {
        K::CurrentControlGroup,
        K::CurrentControlGroupITTwo,
        K::CurrentControlGroupIterationThree,
        K::CurrentControlGroupIterationFour,
        K::CurrentControlGroupIterationFive,
        K::CurrentControlGroupInterstitalOps,
        K::CurrentControlGroupNoTouchInterstitial};
    return keys[size_t(iteration)];
}

int ABTestGroups::groupCount(AbIteration iteration) {
    if (iteration == AbIteration::InterstitialOps) return int(kOps.size());
    if (iteration == AbIteration::NoTouchInterstitial) return int(kNoTouch.size());
    return int(flagTables()[size_t(iteration)].size());
}

bool ABTestGroups::apply(AbIteration iteration, int group, ABTestFlags& flags,
                         AbInterstitialRules& rules) {
    if (group < 0 || group >= groupCount(iteration)) return false;
    if (iteration == AbIteration::InterstitialOps) {
        flags.showInterstitialBeforeWinScreen = kOps[size_t(group)].early;
        rules.minLevelForEarlyInterstitial = kOps[size_t(group)].minLevel;
    } else if (iteration == AbIteration::NoTouchInterstitial) {
        rules.showNoTouchInterstitial = kNoTouch[size_t(group)].show;
        rules.mindurationForNoTouchInterstitial = kNoTouch[size_t(group)].seconds;
    } else {
        applyFlags(flagTables()[size_t(iteration)], group, flags);
    }
    return true;
}

}  // namespace snoozle
