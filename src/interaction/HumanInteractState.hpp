#pragma once

namespace snoozle {

/// The sequence a trigger point with a person runs when the character reaches it.
enum class HumanInteractState {
    Normal = 0,
    Bath = 1,
    Work = 2,
    GetOnTheBus = 3,
    Cuff = 4,
    SubLevelEnd = 5,
    EndLevel = 6,
    AquaPark = 7,
    PeeLevel = 8,
    PeeLevelController = 9,
};

}  // namespace snoozle
