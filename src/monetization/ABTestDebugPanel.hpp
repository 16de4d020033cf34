#pragma once
#include <array>
#include <string>

#include "platform/core/Ref.hpp"

namespace snoozle {

class Button;
class GameObject;
class Transform;

/// The hidden test panel on the game canvas: two parents, each with an invisible button that
/// opens and closes its set-up tabs; each tab shows one iteration's group as a row of marks
/// (mark i is on for every group value up to the current one) and cycles it with its change
/// button. The tabs, in order, hold iterations One, Two, Five and interstitial ops.
class ABTestDebugPanel {
  public:
    static constexpr int kTabs = 4;

    Ref<GameObject> debugParent1, setupTab, controlGroupsParent, controlGroupsParent2, setupTab2;
    Ref<GameObject> debugParent2, setupTab3, controlGroupsParent3, controlGroupsParent4, setupTab4;
    Ref<Button> hiddenButon1, changeButton, changeButton2, changeButton3, changeButton4;
    Ref<Button> hiddenButon2;
    bool setupTabOpen = false;

    /// Finds every part below the game canvas; answers the first missing part's path ("" when
    /// all are there), leaving the panel unbound.
    std::string find(Transform& canvas);
    /// Whether find succeeded.
    bool bound() const { return bool(setupTab4); }
    /// Shows or hides the two parents, with every tab closed.
    void showParents(bool first, bool second);
    /// The first hidden button: opens or closes the first parent's two tabs.
    void toggleFirstTabs();
    /// The second hidden button and the K key: open or close the second parent's two tabs.
    void toggleLastTabs();
    /// Shows group on the marks of tab (0 .. kTabs - 1).
    void showGroup(int tab, int group);
    /// The change button of tab.
    Button* changeButtonOf(int tab) const;

  private:
    std::array<GameObject*, kTabs> rows() const;
};

}  // namespace snoozle
