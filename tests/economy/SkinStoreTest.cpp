// The skin side of the store and the settings drop-down on the game's own scenes: level 1 (the
// bedroom, with the sleeper's little sibling as its family) and level 3 (the pool, whose
// costume is the bathrobe).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.hpp"
#include "app/SnoozleProcess.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "core/ports/LevelInterface.hpp"
#include "economy/EconomyPaths.hpp"
#include "economy/SkinStorePaths.hpp"
#include "economy/StoreManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle {
namespace {

using P = SkinStorePaths;
const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
// Scene numbers are build indices, not level numbers: level 1 is scene 2 and level 3 is scene 46.
constexpr int kLevel1Scene = 2;
constexpr int kLevel3Scene = 46;

// Which children of a skin container are shown.
std::vector<int> shownChildren(Transform* container) {
    // Indices come out in child order, so {0} means that the first child alone is on. A null
    // container gives an empty list.
    std::vector<int> out;
    // activeSelf looks at the child's own switch, so a hidden parent does not change the answer.
    for (int i = 0; container && i < container->childCount(); ++i)
        if (container->child(i).gameObject().activeSelf()) out.push_back(i);
    return out;
}

// Every test gets its own Engine running the shipped scenes. The helpers look objects up afresh on
// each call, since opening another scene replaces them.
class SkinStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));
    }
    void TearDown() override {
        // The time scale is global and outlives the engine. A test that ends with the store open
        // would otherwise leave the next one with time stopped.
        Time::setTimeScale(1);
        Log::setEnabled(true);
    }
    // Opens a scene at a level and runs its first frame.
    void open(int scene, int level = 1) {
        // The level is saved before the scene loads, so the scene starts with it. Scene and level
        // are independent here: the bedroom can be opened as level 4, 5 or 9.
        progress().setLevel(level);
        engine.loadScene(scene);
        engine.frame(1.0 / 60);
    }
    // A new Progress over the engine's store on every call, so the checks read what is saved now
    // and not an earlier copy.
    Progress progress() { return Progress(engine.store()); }
    StoreManager& manager() { return *StoreManager::instance; }
    SkinStore& skins() { return manager().skins; }
    Transform& canvas() {
        Transform* t = LevelInterface::get().GameCanvas();
        // Throwing ends the test with a readable message instead of a null dereference in one of
        // the helpers.
        if (!t) throw std::runtime_error("the scene has no game canvas");
        return *t;
    }
    Transform& at(Transform& root, const char* path) { return ChildPath::at(root, path); }
    Transform& store() { return at(canvas(), P::kStoreCanvas); }
    // An item's child index is also its skin's index in the catalogue; the tests use one number
    // for both.
    Transform& item(int i) { return at(store(), P::kItems).child(i); }
    bool shown(Transform& root, const char* path) {
        // Uses activeInHierarchy, unlike shownChildren: something inside a closed canvas does not
        // count as shown.
        return at(root, path).gameObject().activeInHierarchy();
    }
    Button& button(Transform& root, const char* path) {
        return *at(root, path).gameObject().getComponent<Button>();
    }
    void selectItem(int i) { button(item(i), P::kItemButton).click(); }
    Transform& sleeper() { return engine.scene().findFirst<SnoozleCharacter>()->transform(); }
    // Regular skins and costumes hang in two containers under the sleeper. On a costume level this
    // list is empty and costume() holds one index; elsewhere it is the other way round.
    std::vector<int> worn() { return shownChildren(ChildPath::find(sleeper(), P::kRegularSkins)); }
    std::vector<int> costume() { return shownChildren(ChildPath::find(sleeper(), P::kCostumes)); }
    Engine engine;
};

TEST_F(SkinStoreTest, AFreshInstallShowsSkinZeroUnlockedAndWornAndEveryOtherLocked) {
    open(kLevel1Scene);
    EXPECT_TRUE(progress().skinUnlocked(0));
    EXPECT_EQ(progress().equippedSkin(), 0);
    EXPECT_EQ(worn(), std::vector<int>{0});
    EXPECT_EQ(costume(), std::vector<int>{});
    // The little sibling is the level's family: it wears the sleeper's skin.
    GameObject* sibling = engine.scene().findObject("Sibling");
    // ASSERT rather than EXPECT, because the next statement dereferences the pointer.
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(shownChildren(ChildPath::find(sibling->transform(), P::kRegularSkins)),
              std::vector<int>{0});
    button(canvas(), P::kStoreOpenButton).click();
    const int items = at(store(), P::kItems).childCount();
    EXPECT_GE(items, 12);
    // Each item is tested for both frames, so one that showed its locked and unlocked frame
    // together would fail.
    for (int i = 0; i < items; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(shown(item(i), P::kItemUnlockedFrame), i == 0);
        EXPECT_EQ(shown(item(i), P::kItemLockedFrame), i != 0);
        EXPECT_EQ(shown(item(i), P::kItemEquippedMark), i == 0);
        EXPECT_EQ(shown(item(i), P::kItemSelectionMark), i == 0);
    }
}

TEST_F(SkinStoreTest, ASavedSkinOutsideTheCatalogueIsReportedAndSkinZeroWorn) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it is taken off again before the list goes
    // out of scope.
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    // SetUp switched logging off; without this the sink would have nothing to collect.
    Log::setEnabled(true);
    // Saved before the scene opens, since the check of the saved skin happens as the scene starts.
    progress().setEquippedSkin(99);
    open(kLevel1Scene);
    Log::setSink(nullptr);
    EXPECT_EQ(worn(), std::vector<int>{0});
    EXPECT_EQ(progress().equippedSkin(), 0);
    // Each match adds 1, so the expected total of 1 means reported once, neither missed nor
    // repeated.
    int reports = 0;
    for (const std::string& line : lines)
        reports += line.find("saved skin 99") != line.npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SkinStoreTest, SelectingTheWornSkinOnlyBringsBackTheBackToGameButton) {
    open(kLevel1Scene);
    progress().setSkinUnlocked(2, true);
    progress().setCoins(50);
    button(canvas(), P::kStoreOpenButton).click();
    const int rewarded = 3;  // StarryNavy opens with a video
    // Guards the fixed index: if the catalogue changes and skin 3 no longer opens with a video,
    // the test stops here.
    ASSERT_TRUE(manager().skinInformationsList[rewarded].openWithRewarded);
    // Choosing a locked video skin swaps the back button for the unlock button and saves the
    // skin's number, which the video's reward later reads.
    selectItem(rewarded);
    EXPECT_TRUE(shown(store(), P::kRewardedUnlockButton));
    EXPECT_FALSE(shown(store(), P::kBackToGameButton));
    EXPECT_EQ(progress().shopSkinToUnlock(), rewarded);
    // Skin 0 is already worn, so this must undo the swap of buttons and leave coins, saved skin
    // and look alone.
    selectItem(0);
    EXPECT_TRUE(shown(store(), P::kBackToGameButton));
    EXPECT_FALSE(shown(store(), P::kBuyButton));
    EXPECT_FALSE(shown(store(), P::kRewardedUnlockButton));
    EXPECT_EQ(progress().equippedSkin(), 0);
    EXPECT_EQ(progress().coins(), 50);
    EXPECT_EQ(worn(), std::vector<int>{0});
    // An unlocked skin that is not worn is put on at once.
    selectItem(2);
    EXPECT_EQ(progress().equippedSkin(), 2);
    EXPECT_EQ(worn(), std::vector<int>{2});
    EXPECT_TRUE(shown(item(2), P::kItemEquippedMark));
    EXPECT_FALSE(shown(item(0), P::kItemEquippedMark));
}

TEST_F(SkinStoreTest, TheSkinPopUpsEquipButtonPutsOnTheSkinTheLevelEndUnlocked) {
    open(kLevel1Scene);
    // Sets up what a level end leaves behind: skin 4 named as the one to unlock, and already
    // unlocked.
    progress().setSkinToUnlock(4);
    progress().setSkinUnlocked(4, true);
    GameObject& equip = at(canvas(), P::kEquipUnlockedSkinButton).gameObject();
    equip.setActive(true);  // as the pop-up would show it
    // The button sits on show only while its pop-up is active too, so both are switched on by
    // hand.
    at(canvas(), EconomyPaths::kLevelEndPopUp).gameObject().setActive(true);
    equip.getComponent<Button>()->click();
    EXPECT_EQ(progress().equippedSkin(), 4);
    EXPECT_EQ(worn(), std::vector<int>{4});
    // The button hides itself after use.
    EXPECT_FALSE(equip.activeSelf());
}

// Coins are given relative to the price, so the cases survive a change of prices. -1 is one coin
// short, 0 is the exact price.
struct Purchase {
    int coins;  ///< above (or below) the price
    bool bought;
};

// GoogleTest finds this by its name and argument type and uses it to print a case, such as
// "price-1" or "price+25".
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << "price" << (p.coins < 0 ? "" : "+") << p.coins;
}

class SkinPurchaseTest : public SkinStoreTest, public ::testing::WithParamInterface<Purchase> {};

// With price + 25 coins the purchase leaves 25, and the skin is unlocked and worn at once. With
// price - 1 the balance stays at price - 1 and skin 0 stays on.
TEST_P(SkinPurchaseTest, BuysOnlyWhatTheCoinsCover) {
    open(kLevel1Scene);
    const int skin = 1;
    const int price = manager().skinInformationsList[skin].skinPrice;
    progress().setCoins(price + GetParam().coins);
    button(canvas(), P::kStoreOpenButton).click();
    selectItem(skin);
    ASSERT_TRUE(shown(store(), P::kBuyButton));
    EXPECT_EQ(button(store(), P::kBuyButton).interactable(), GetParam().bought);
    button(store(), P::kBuyButton).click();
    // In the bought cases this is a second purchase of the same skin. The balance checked next
    // must still be the remainder after one payment.
    skins().PurchaseSkin(skin);  // even called directly, too few coins buy nothing
    EXPECT_EQ(progress().coins(), GetParam().bought ? GetParam().coins : price + GetParam().coins);
    EXPECT_EQ(progress().skinUnlocked(skin), GetParam().bought);
    EXPECT_EQ(progress().equippedSkin(), GetParam().bought ? skin : 0);
    EXPECT_EQ(worn(), std::vector<int>{GetParam().bought ? skin : 0});
    EXPECT_EQ(shown(store(), P::kBackToGameButton), GetParam().bought);
}

INSTANTIATE_TEST_SUITE_P(Table, SkinPurchaseTest,
                         ::testing::Values(Purchase{-1, false}, Purchase{0, true},
                                           Purchase{25, true}));

// The saved choice and the skin on show are separate here: skin 4 is saved while the costume stays
// on, and it appears only on a level without a costume.
TEST_F(SkinStoreTest, ACostumeLevelShowsTheCostumeWhateverIsWornAndKeepsTheChoice) {
    progress().setSkinUnlocked(2, true);
    progress().setSkinUnlocked(4, true);
    progress().setEquippedSkin(2);
    open(kLevel3Scene, 3);
    ASSERT_TRUE(manager().hasLevelSpecificSkin);
    // The costume's index is read from the manager, not written here, so the test holds if the
    // container is reordered.
    EXPECT_EQ(costume(), std::vector<int>{manager().levelSpecificSkinIndex});
    EXPECT_EQ(worn(), std::vector<int>{});
    button(canvas(), P::kStoreOpenButton).click();
    selectItem(4);
    EXPECT_EQ(progress().equippedSkin(), 4);
    EXPECT_EQ(costume(), std::vector<int>{manager().levelSpecificSkinIndex});
    EXPECT_EQ(worn(), std::vector<int>{});
    // The next level shows the choice.
    open(kLevel1Scene, 4);
    EXPECT_EQ(worn(), std::vector<int>{4});
    EXPECT_EQ(costume(), std::vector<int>{});
}

TEST_F(SkinStoreTest, OpeningTheStoreStopsTimeUntilItCloses) {
    open(kLevel1Scene);
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    PlayerController& pc = *engine.scene().findFirst<PlayerController>();
    // The store takes the hold away and gives it back. Starting from true lets the test see both
    // changes.
    pc.canHold = true;  // in play
    button(canvas(), P::kStoreOpenButton).click();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(pc.canHold);
    // If a second opening counted, or remembered the stopped time as the normal one, the single
    // close below would not bring the scale back to 1.
    manager().OpenStore();  // again, while open: still one store to close
    const double before = Time::time();
    // Sixty frames at scale 0 must add nothing to game time, hence the exact comparison.
    engine.runFrames(60);
    EXPECT_DOUBLE_EQ(Time::time(), before);
    EXPECT_TRUE(skins().storeOpen);
    button(store(), P::kCloseButton).click();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(pc.canHold);
    EXPECT_FALSE(skins().storeOpen);
    EXPECT_FALSE(shown(canvas(), P::kStoreCanvas));
    // A few frames after closing show that time moves again, not only that the scale reads 1.
    engine.runFrames(6);
    EXPECT_GT(Time::time(), before);
}

struct TrophyCase {
    int level;
    bool grabbed;
    bool shownAfterClose;
};

void PrintTo(const TrophyCase& c, std::ostream* os) {
    *os << "level" << c.level << (c.grabbed ? "AfterTheFirstGrab" : "BeforeTheFirstGrab");
}

class TrophyButtonTest : public SkinStoreTest, public ::testing::WithParamInterface<TrophyCase> {};

// The trophy button hides while the store is open and returns only if the level is at least 5 and
// nothing was grabbed yet. After a grab the skip button is shown instead, at level 4 as at level
// 5.
TEST_P(TrophyButtonTest, ComesBackOnCloseOnlyFromLevelFiveBeforeTheFirstGrab) {
    open(kLevel1Scene, GetParam().level);
    // The grab comes before the store opens, so closing has to take it into account.
    if (GetParam().grabbed) LevelInterface::get().FirstGrab();
    button(canvas(), P::kStoreOpenButton).click();
    EXPECT_FALSE(shown(canvas(), P::kLevelGardenButton));
    button(store(), P::kBackToGameButton).click();
    EXPECT_EQ(shown(canvas(), P::kLevelGardenButton), GetParam().shownAfterClose);
    EXPECT_EQ(shown(canvas(), P::kSkipLevelButton), GetParam().grabbed);
}

// Levels 4 and 5 sit on either side of the limit; 9 shows that it is a lower bound and not a
// single level.
INSTANTIATE_TEST_SUITE_P(Table, TrophyButtonTest,
                         ::testing::Values(TrophyCase{5, false, true}, TrophyCase{5, true, false},
                                           TrophyCase{9, false, true}, TrophyCase{4, false, false},
                                           TrophyCase{4, true, false}));

// Sound switched off in one run stays off in the next, from boot on, before any scene starts.
TEST(SoundSettingTest, SoundOffSilencesTheGameAtOnceAndAfterARestart) {
    Log::setEnabled(false);
    LaunchOptions o;
    // Both engines use this folder, which is how the setting passes from the first run to the
    // second.
    o.dataDir = test::freshFolder("sound-setting").string();
    o.scene = kLevel1Scene;
    {
        // The inner block destroys the first engine before the second one is built, as a restart
        // of the program would.
        Engine engine;
        // The test continues only on a false result from prepare.
        ASSERT_FALSE(GameSetup::prepare(o, engine, std::make_unique<FileSceneSource>(kAssets),
                                        std::cout, std::cerr));
        engine.frame(1.0 / 60);
        EXPECT_FLOAT_EQ(AudioSystem::current().masterVolume(), 1);
        Transform& settings =
            ChildPath::at(*LevelInterface::get().GameCanvas(), P::kSettingsParent);
        Button& sound =
            *ChildPath::at(settings, P::kSoundButton).gameObject().getComponent<Button>();
        sound.click();  // the tab is closed: the switch does not work
        EXPECT_TRUE(Progress(engine.store()).soundOn());
        // Opening the settings tab makes the same click count: the saved setting and the volume
        // change together.
        ChildPath::at(settings, P::kSettingsButton).gameObject().getComponent<Button>()->click();
        sound.click();
        EXPECT_FALSE(Progress(engine.store()).soundOn());
        EXPECT_FLOAT_EQ(AudioSystem::current().masterVolume(), 0);
        EXPECT_FALSE(ChildPath::at(sound.transform(), P::kSwitchOn).gameObject().activeSelf());
        EXPECT_TRUE(ChildPath::at(sound.transform(), P::kSwitchOff).gameObject().activeSelf());
    }
    Engine engine;
    ASSERT_FALSE(GameSetup::prepare(o, engine, std::make_unique<FileSceneSource>(kAssets),
                                    std::cout, std::cerr));
    // Checked before any frame has run, so the silence must come from prepare and not from a
    // scene's start.
    EXPECT_FLOAT_EQ(AudioSystem::current().masterVolume(), 0);
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(AudioSystem::current().masterVolume(), 0);
    Transform& settings = ChildPath::at(*LevelInterface::get().GameCanvas(), P::kSettingsParent);
    EXPECT_TRUE(ChildPath::at(settings, "0/0/0/0/1").gameObject().activeSelf());
    // This test has no fixture to switch logging back on for the tests after it.
    Log::setEnabled(true);
}

}  // namespace
}  // namespace snoozle
