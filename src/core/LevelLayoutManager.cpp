/*
 * Maps the player's level number to a level design through a dash-separated order text, and shows
 * the neighbouring levels on the milestone strip. The order text is chosen by an A/B flag and
 * parsed again on each request, so a changed flag takes effect at the next call. Level lookup and
 * strip both wrap around the end of the order, and both work with entries already clamped to the
 * build. On start the strip's transform is resolved first and then filled slot by slot.
 */
#include "core/LevelLayoutManager.hpp"

#include <algorithm>

#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

SNOOZLE_REGISTER(LevelLayoutManager);

bool FieldCodec<SpecialLevelInformation>::read(SpecialLevelInformation& d, const nlohmann::json& j,
                                               FieldContext& ctx) {
    // A record without an integer levelIndex is refused before d is touched, while a missing or
    // non-text icon merely becomes an empty path.
    if (!j.is_object() || !j.contains("levelIndex") || !j["levelIndex"].is_number_integer())
        return false;
    d.levelIndex = j["levelIndex"].get<int>();
    d.levelIcon = j.contains("levelIcon") && j["levelIcon"].is_string()
                      ? j["levelIcon"].get<std::string>()
                      : "";
    // The icon is a sprite like any other, checked with the scene's assets.
    if (!d.levelIcon.empty()) ctx.noteAsset(AssetRef(AssetKind::Sprite, d.levelIcon));
    return true;
}

nlohmann::json FieldCodec<SpecialLevelInformation>::write(const SpecialLevelInformation& s,
                                                          const FieldContext&) {
    return {{"levelIndex", s.levelIndex}, {"levelIcon", s.levelIcon}};
}

// setupSlot walks these same children with ChildPath::at, which throws when one is missing, so a
// child newly used there needs its declaration here as well.
void LevelLayoutManager::describe(TypeBuilder<LevelLayoutManager>& b) {
    b.field("_gameCanvas", &LevelLayoutManager::_gameCanvas)
        .field("specialLevelInformationList", &LevelLayoutManager::specialLevelInformationList)
        .requiresChildrenOf("_gameCanvas",
                            {MilestonePaths::kStrip, MilestonePaths::kEveryDone,
                             MilestonePaths::kEveryCurrent, MilestonePaths::kEveryLocked})
        .requireChildOf("_gameCanvas", MilestonePaths::kEveryIcon, "Image")
        .requireChildOf("_gameCanvas", MilestonePaths::kEveryNumber, "Text");
}

// SceneSystem reaches the level order through this instance when it picks the scene to load.
void LevelLayoutManager::onCreate() {
    claimInstance(this);
}

void LevelLayoutManager::onStart() {
    setupReferences();
    SetupMilestoneUI();
}

// Without a canvas, or with a canvas that lacks the strip, the reference stays empty and
// SetupMilestoneUI does nothing; the level order works all the same.
void LevelLayoutManager::setupReferences() {
    GameObject* canvas = _gameCanvas.get();
    if (!canvas) return;
    _milestoneObejctParent =
        Ref<Transform>(ChildPath::find(canvas->transform(), MilestonePaths::kStrip));
}

int LevelLayoutManager::CurrentLevel() const {
    return Progress::current().level();
}

// The result refers to the member list, which the next call clears and refills, so a caller that
// keeps the order across calls needs a copy.
const std::vector<int>& LevelLayoutManager::LevelLayoutList() {
    _levelLayoutString = _levelLayoutAlternative01 ? kAlternativeOrder : kStandardOrder;
    // Entry + 1 must be a scene of the build; a build of fewer than three scenes still keeps
    // entry 1 rather than asking for a negative scene.
    const int largest = std::max(1, Engine::current().sceneCount() - 2);
    _levelLayoutList.clear();
    size_t start = 0;
    // The last entry has no dash after it, so end becomes the text's size and start passes it,
    // which ends the loop. An empty entry, as a trailing dash would leave, makes std::stoi throw.
    while (start <= _levelLayoutString.size()) {
        size_t end = _levelLayoutString.find('-', start);
        if (end == std::string::npos) end = _levelLayoutString.size();
        const int entry = std::stoi(_levelLayoutString.substr(start, end - start));
        // The leading zeros are harmless, since std::stoi reads base ten: "045" is 45. In a build
        // of 40 scenes largest is 38, so that entry becomes 38 and loads scene 39, the last one.
        _levelLayoutList.push_back(std::min(entry, largest));
        start = end + 1;
    }
    return _levelLayoutList;
}

int LevelLayoutManager::CurrentLevelToLoad() {
    const std::vector<int>& order = LevelLayoutList();
    const int n = static_cast<int>(order.size());
    // Levels count from 1 and the order from 0. With the 54 entries of the standard order, level 3
    // gives index 2 and level 55 gives index 0 again. Adding n before the second remainder keeps
    // the index from going negative for a level below 1.
    const int k = int(((CurrentLevel() - 1LL) % n + n) % n);
    return order[size_t(k)];
}

// Takes an entry of the order, not the player's level number; the two differ as soon as the order
// departs from plain counting.
bool LevelLayoutManager::IsSpecialLevel(int levelIndex) const {
    return std::any_of(
        specialLevelInformationList.begin(), specialLevelInformationList.end(),
        [&](const SpecialLevelInformation& s) { return s.levelIndex == levelIndex; });
}

std::string LevelLayoutManager::CurrentSpecialLevelIcon(int levelindex) const {
    for (const SpecialLevelInformation& s : specialLevelInformationList)
        if (s.levelIndex == levelindex) return s.levelIcon;
    return {};
}

// Only stores the flags. The order follows at the next LevelLayoutList call, the strip when
// SetupMilestoneUI runs again.
void LevelLayoutManager::SetABTestValues(const LevelLayoutFlags& flags) {
    startWithNewTutorial = flags.specialLevelTutorialsOpen;
    addingClarityAndTutorials = flags.newSpecialLevelLayout;
    necessaryTextOnly = flags.necessaryTextsOnly;
    _levelLayoutAlternative01 = flags.levelReordering01;
}

void LevelLayoutManager::SetupMilestoneUI() {
    Transform* strip = _milestoneObejctParent.get();
    if (!strip) return;
    const int level = CurrentLevel();
    const std::vector<int> order = LevelLayoutList();
    for (int i = 0; i < strip->childCount(); ++i)
        setupSlot(strip->child(i), i, level, order);
}

void LevelLayoutManager::setupSlot(Transform& slot, int i, int level,
                                   const std::vector<int>& order) {
    // Slot 0 stands for the level just finished, slot 1 for the current one and the rest for
    // levels to come. n is the number shown and k its zero-based place in the order: at level 5,
    // slot 2 shows 6 and takes index 5, which is entry 17 in the standard order.
    const long long n = level + i - 1LL;
    long long k = n - 1;
    // At level 1 there is no finished level, so slot 0 is hidden; k goes to 0 to keep the lookup
    // below within the order.
    if (k < 0) {
        slot.gameObject().setActive(false);
        k = 0;
    }
    const long long count = static_cast<long long>(order.size());
    const int entry = order[size_t(k % count)];
    const bool special = IsSpecialLevel(entry);
    ChildPath::at(slot, MilestonePaths::kDone).gameObject().setActive(i == 0);
    ChildPath::at(slot, MilestonePaths::kCurrent).gameObject().setActive(i == 1);
    ChildPath::at(slot, MilestonePaths::kLocked).gameObject().setActive(i >= 2);
    GameObject& icon = ChildPath::at(slot, MilestonePaths::kIcon).gameObject();
    GameObject& number = ChildPath::at(slot, MilestonePaths::kNumber).gameObject();
    icon.setActive(special);
    number.setActive(!special);
    // The checker guarantees both components in the game's scenes; a strip built in code may
    // leave them out, and then only the markers change.
    if (Image* image = icon.getComponent<Image>(); image && special)
        image->setSprite(CurrentSpecialLevelIcon(entry));
    if (Text* text = number.getComponent<Text>()) text->setText(std::to_string(n));
    Log::write("Milestone debug " + std::to_string(i) + " level index " + std::to_string(entry) +
               " is special " + (special ? "True" : "False"));
}

}  // namespace snoozle
