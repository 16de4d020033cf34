/*
 * Looks up the panel's objects by path below the canvas, then switches them on and off. The lookup
 * gathers both parents' parts in locals and fills the members only once nothing is missing, so a
 * failed lookup leaves the panel as it was. Tabs are numbered 0 to 3 across the two parents, two
 * each, and both parents share the one setupTabOpen flag.
 */
#include "monetization/ABTestDebugPanel.hpp"

#include "core/ChildPath.hpp"
#include "monetization/ABTestPaths.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle {
namespace {

// One parent's parts; empty refs when a part is missing.
struct ParentParts {
    Ref<GameObject> parent, tabA, rowA, tabB, rowB;
    Ref<Button> hidden, changeA, changeB;
};

GameObject* objectAt(Transform* root, const std::string& path) {
    Transform* t = ChildPath::find(root, path);
    return t ? &t->gameObject() : nullptr;
}

Button* buttonAt(Transform* root, const std::string& path) {
    GameObject* go = objectAt(root, path);
    return go ? go->getComponent<Button>() : nullptr;
}

// The parts of the parent at path, or the path of the first missing one.
std::string findParent(Transform& canvas, const std::string& path, ParentParts& out) {
    using P = ABTestPaths;
    // With path "5/3" the first tab is "5/3/1", its marks "5/3/1/1", its change button "5/3/1/2"
    // and the hidden button "5/3/0".
    const std::string a = path + "/" + P::kFirstTab, b = path + "/" + P::kSecondTab;
    const std::string rowA = a + "/" + P::kMarks, rowB = b + "/" + P::kMarks;
    const std::string changeA = a + "/" + P::kChangeButton, changeB = b + "/" + P::kChangeButton;
    const std::string hidden = path + "/" + P::kHiddenButton;
    // A row's path runs through its parent and tab, so finding the row accounts for those two as
    // well.
    for (const std::string* p : {&rowA, &rowB})
        if (!objectAt(&canvas, *p)) return *p;
    // An object that exists but has no Button component counts as missing too, hence the added
    // words in the answer.
    for (const std::string* p : {&hidden, &changeA, &changeB})
        if (!buttonAt(&canvas, *p)) return *p + " (a button)";
    // The values must follow the declaration order of ParentParts: neighbours share a type, so a
    // swapped pair would still compile.
    out = {Ref<GameObject>(objectAt(&canvas, path)), Ref<GameObject>(objectAt(&canvas, a)),
           Ref<GameObject>(objectAt(&canvas, rowA)), Ref<GameObject>(objectAt(&canvas, b)),
           Ref<GameObject>(objectAt(&canvas, rowB)), Ref<Button>(buttonAt(&canvas, hidden)),
           Ref<Button>(buttonAt(&canvas, changeA)),  Ref<Button>(buttonAt(&canvas, changeB))};
    return "";
}

void setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

}  // namespace

std::string ABTestDebugPanel::find(Transform& canvas) {
    ParentParts one, two;
    if (std::string missing = findParent(canvas, ABTestPaths::kDebugParent1, one); !missing.empty())
        return missing;
    if (std::string missing = findParent(canvas, ABTestPaths::kDebugParent2, two); !missing.empty())
        return missing;
    // Member numbers follow the tab order, so the second parent's tabs become setupTab3 and
    // setupTab4.
    debugParent1 = one.parent, setupTab = one.tabA, controlGroupsParent = one.rowA;
    setupTab2 = one.tabB, controlGroupsParent2 = one.rowB;
    hiddenButon1 = one.hidden, changeButton = one.changeA, changeButton2 = one.changeB;
    debugParent2 = two.parent, setupTab3 = two.tabA, controlGroupsParent3 = two.rowA;
    setupTab4 = two.tabB, controlGroupsParent4 = two.rowB;
    hiddenButon2 = two.hidden, changeButton3 = two.changeA, changeButton4 = two.changeB;
    return "";
}

void ABTestDebugPanel::showParents(bool first, bool second) {
    setActive(debugParent1, first);
    setActive(debugParent2, second);
    // The flag goes down together with the tabs, so the next toggle opens them.
    setupTabOpen = false;
    for (const Ref<GameObject>* tab : {&setupTab, &setupTab2, &setupTab3, &setupTab4})
        setActive(*tab, false);
}

void ABTestDebugPanel::toggleFirstTabs() {
    setupTabOpen = !setupTabOpen;
    setActive(setupTab, setupTabOpen);
    setActive(setupTab2, setupTabOpen);
}

void ABTestDebugPanel::toggleLastTabs() {
    setupTabOpen = !setupTabOpen;
    setActive(setupTab3, setupTabOpen);
    setActive(setupTab4, setupTabOpen);
}

// Lights the marks as a bar: group 2 on a row of four turns on marks 0, 1 and 2 and turns off mark
// 3. A negative group turns them all off. The tab must be 0 to 3, since it indexes the array
// directly.
void ABTestDebugPanel::showGroup(int tab, int group) {
    GameObject* row = rows()[size_t(tab)];
    if (!row) return;
    Transform& marks = row->transform();
    for (int i = 0; i < marks.childCount(); ++i)
        marks.child(i).gameObject().setActive(i <= group);
}

Button* ABTestDebugPanel::changeButtonOf(int tab) const {
    const std::array<Button*, kTabs> buttons = {changeButton.get(), changeButton2.get(),
                                                changeButton3.get(), changeButton4.get()};
    return buttons[size_t(tab)];
}

// The order here must match the one in changeButtonOf, so that a tab number means the same tab for
// its marks and its button.
std::array<GameObject*, ABTestDebugPanel::kTabs> ABTestDebugPanel::rows() const {
    return {controlGroupsParent.get(), controlGroupsParent2.get(), controlGroupsParent3.get(),
            controlGroupsParent4.get()};
}

}  // namespace snoozle
