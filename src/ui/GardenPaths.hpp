#pragma once
#include <array>

namespace snoozle {

/// The garden panel of the game canvas (child 8, garden scene only), by child index from the
/// canvas root: the four spot buttons, the two environment tabs and the rewarded hammer
/// button; and the children of each tab (docs/garden.md).
class GardenPaths {
  public:
    static constexpr std::array<const char*, 4> kSpotButtons = {"8/0", "8/1", "8/2", "8/3"};
    static constexpr std::array<const char*, 2> kTabs = {"8/4/0", "8/4/1"};
    static constexpr const char* kHammerRewardedButton = "8/4/2/0";
    /// A spot button's two children (count text and fill).
    static constexpr std::array<const char*, 2> kSpotButtonParts = {"0", "1"};
    /// A tab's state children: 0-3 unlocked and selected (2 the percentage text, 3 its fill),
    /// 4-5 unlocked, 6-8 locked and selected, 9-11 locked; 12 the tab's button.
    static constexpr int kTabStates = 12;
    static constexpr const char* kTabPercentText = "2";
    static constexpr const char* kTabPercentFill = "3";
    static constexpr const char* kTabButton = "12";
};

}  // namespace snoozle
