#pragma once

namespace snoozle {

/// Where the hidden test panel sits below the game canvas: two parents, each with a hidden
/// button (child 0) and two set-up tabs (children 1 and 2); a tab holds its row of group marks
/// at child 1 and its change button at child 2.
struct ABTestPaths {
    static constexpr const char* kDebugParent1 = "5/3";
    static constexpr const char* kDebugParent2 = "5/5";
    static constexpr const char* kHiddenButton = "0";
    static constexpr const char* kFirstTab = "1";
    static constexpr const char* kSecondTab = "2";
    static constexpr const char* kMarks = "1";
    static constexpr const char* kChangeButton = "2";
};

}  // namespace snoozle
