// The wallet and the reward table on a fixture level: balances stored and shown on the
// counter, the level's hammers from the hammer layout, each placement's grant, and the
// bindings that give every button one handler.
#include "EconomyFixture.hpp"

#include "core/EventManager.hpp"
#include "economy/EconomyPaths.hpp"
#include "economy/HammerLayout.hpp"

namespace snoozle::test {
namespace {

// ScriptedAds plays the advertising side in these tests. Its static result and storeBuild are set
// before a scene opens, and ads() then tells what was asked of it.
SNOOZLE_REGISTER(ScriptedAds);

// Balances are saved before the scene opens so that the counter has to read them. Later changes
// must reach the store and the labels at once.
TEST_F(EconomyTest, TheCounterShowsTheStoredBalancesAndTheWalletWritesThrough) {
    store().setInt(StoredKeys::TotalCoin, 250);
    store().setInt(StoredKeys::TotalHammer, 12);
    open();
    EXPECT_EQ(text("4/1"), "250");
    EXPECT_EQ(text("4/3"), "12");
    manager().EarnCoin(50);
    // 12 - 15 gives -3, which is both stored and shown: a caller that must not overspend has to
    // test the balance first.
    manager().SpendHammer(15);
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(hammers(), -3) << "spending never tests the balance";
    EXPECT_EQ(text("4/1"), "300");
    EXPECT_EQ(text("4/3"), "-3");
    // The fallback of 9 tells a stored 1 from a missing key.
    EXPECT_EQ(store().getInt(StoredKeys::CoinMultiplier, 9), 1) << "reset at every scene start";
}

// The first four scenes have entries in the hammer layout; scene 10 has none and falls back to the
// default. Each open() sets hammerToEarn anew.
TEST_F(EconomyTest, EachLevelPaysTheHammersOfItsEntryAndAnUnlistedOneFive) {
    const struct {
        int buildIndex;
        int hammers;
    } cases[] = {{2, 5}, {3, 6}, {36, 8}, {46, 7}, {10, HammerLayout::kDefaultHammers}};
    for (const auto& c : cases) {
        open(c.buildIndex);
        EXPECT_EQ(manager().hammerToEarn, c.hammers) << "build index " << c.buildIndex;
    }
}

TEST_F(EconomyTest, APaidPlacementGrantsByItsNameAndAnUnknownOneNothing) {
    open();
    manager().ShopMoneyReward(0);  // nothing granted: only the label of the button changes
    const int start = coins();
    // A label that disagrees with the reward shows that the amount is not read from the text.
    at(EconomyPaths::kStoreFreeCoinLabel).gameObject().getComponent<Text>()->setText("+250");
    StorePort::get().RewardPlacement("Shop_Money");
    EXPECT_EQ(coins(), start + 100) << "whatever the label shows";
    StorePort::get().RewardPlacement("Extra_Hammers");
    EXPECT_EQ(hammers(), 3);
    StorePort::get().RewardPlacement("Free_Everything");
    // Names match by case, so this spelling grants nothing and the balance stays at start + 100.
    StorePort::get().RewardPlacement("shop_money");
    EXPECT_EQ(coins(), start + 100);
    EXPECT_EQ(hammers(), 3);
    // The placement's name does not say which skin; the number saved here does. The reward both
    // unlocks skin 3 and puts it on.
    store().setInt(StoredKeys::ShopSkinToUnlock, 3);
    StorePort::get().RewardPlacement("Shop_Skin");
    EXPECT_EQ(store().getString("UnlockedSkin:3"), "Unlocked");
    EXPECT_EQ(store().getInt(StoredKeys::EquippedSkin), 3);
}

TEST_F(EconomyTest, EndLevelWinningsPaysTheStoppedArrowsMultiplierOrOneWithoutIt) {
    open();
    win();
    StorePort::get().RewardPlacement("End_Level_Winnings");
    // Past the 1.5 s that the counter needs before the balance is credited.
    seconds(1.6);
    EXPECT_EQ(coins(), 100) << "the arrow was never stopped: the stored 1 of the scene start";
    EXPECT_EQ(hammers(), 5);
    EXPECT_FALSE(shown(EconomyPaths::kMultiplyCoinButton));

    // Reopening sets the stored multiplier back to 1 but keeps the 100 coins, so the second half
    // adds to them.
    open();
    win();
    manager().arrowGame.step(0);
    // No frame runs between step(0) and the click, so the arrow stops exactly at the centre: 5 x
    // 100 = 500 coins.
    button(EconomyPaths::kMultiplyCoinButton).click();  // stops the arrow, the video pays
    seconds(1.6);
    // Only the button goes through the ads. The direct RewardPlacement call in the first half
    // shows no video.
    EXPECT_EQ(ads().shown, std::vector<std::string>{"End_Level_Winnings"});
    EXPECT_EQ(coins(), 100 + 500);
}

TEST_F(EconomyTest, EndLevelWinningsWithTheMultiplierNeverStoredPaysTwice) {
    open(SceneSystem::kLogoScene);  // the logo scene starts nothing, so nothing is stored
    ASSERT_FALSE(store().hasKey(StoredKeys::CoinMultiplier));
    // Without a stored multiplier the pay-out falls back to 2, so 2 x 100 = 200; a scene that had
    // started would have stored 1.
    StorePort::get().RewardPlacement("End_Level_Winnings");
    seconds(1.6);
    EXPECT_EQ(coins(), 200);
}

// Binding the buttons again must replace the old handler. If handlers piled up, one click would
// pay or move on several times.
TEST_F(EconomyTest, RefreshedBindingsKeepOneHandlerAndContinueLoadsTheNextLevelOnce) {
    open();
    for (int i = 0; i < 5; ++i)
        manager().SetRewardedButtons();
    for (const char* path :
         {EconomyPaths::kMultiplyCoinButton, EconomyPaths::kNoThanksCoinButton,
          EconomyPaths::kLevelEndContinueButton, EconomyPaths::kUnlockSkinLevelEndButton,
          EconomyPaths::kIncreaseUnlockPercentageButton, EconomyPaths::kStoreFreeCoinButton,
          EconomyPaths::kStoreUnlockSkinButton, EconomyPaths::kLevelEndSkipButton})
        EXPECT_EQ(button(path).onClick().listenerCount(), 1u) << path;
    // The level end is not played here, so the button and its pop-up are switched on by hand.
    at(EconomyPaths::kLevelEndContinueButton).gameObject().setActive(true);
    at(EconomyPaths::kLevelEndPopUp).gameObject().setActive(true);
    Button& next = button(EconomyPaths::kLevelEndContinueButton);
    next.click();
    // The second click comes before the scene has changed, and must not count another completed
    // level or ask for another interstitial.
    next.click();
    EXPECT_EQ(ads().levelsCompleted, 1);
    EXPECT_EQ(ads().interstitialsAsked, 1);
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene(), 3);
    EXPECT_EQ(store().getInt(StoredKeys::CurrentLevel), 2);
}

TEST_F(EconomyTest, TheSkipButtonsMoveOnThroughTheirPlacements) {
    const struct {
        const char* button;
        const char* placement;
        bool lost;
    } cases[] = {{EconomyPaths::kLevelEndSkipButton, "Skip_Level", true},
                 {CanvasPaths::kSkipLevelButton, "Skip_Ingame", false}};
    for (const auto& c : cases) {
        // The case before moved the saved level on to 2, so each case starts again from 1.
        store().setInt(StoredKeys::CurrentLevel, 1);
        open();
        // The first button belongs to the lose screen and needs it up; the in-game skip is used
        // while the level is still being played.
        if (c.lost) UIManager::instance->LoseEventUI();
        at(c.button).gameObject().setActive(true);
        engine.frame(1.0 / 60);
        ASSERT_TRUE(button(c.button).interactable()) << c.placement;
        button(c.button).click();
        // Expecting one placement alone relies on the list of shown videos starting afresh with
        // each open().
        EXPECT_EQ(ads().shown, std::vector<std::string>{c.placement});
        engine.frame(1.0 / 60);
        EXPECT_NE(scene(), 2) << c.placement;
        EXPECT_EQ(store().getInt(StoredKeys::CurrentLevel), 2)
            << c.placement << ": the level after the one played, whether lost or not";
    }
}

// A video that loads during the level makes the lose screen's skip pressable as the screen
// comes, though there was none when the scene bound its buttons.
TEST_F(EconomyTest, TheLoseScreensSkipAsksForAVideoAsTheScreenComes) {
    ScriptedAds::result = AdResult::NoFill;
    // The scene binds its buttons while no video is to be had, so the skip starts out unpressable.
    open();
    EXPECT_FALSE(button(EconomyPaths::kLevelEndSkipButton).interactable());
    ScriptedAds::result = AdResult::Fill;
    // Raised as an event, so the lose screen and the button's new request come about as they do in
    // play.
    EventManager::LoseEvent();
    EXPECT_TRUE(button(EconomyPaths::kLevelEndSkipButton).interactable());
}

TEST_F(EconomyTest, AStoreBuildBindsOnlyThePopUpsContinueButton) {
    // Set before open(), because the scene decides at its start which buttons to bind.
    ScriptedAds::storeBuild = true;
    open();
    win();
    EXPECT_EQ(button(EconomyPaths::kLevelEndContinueButton).onClick().listenerCount(), 1u);
    for (const char* path :
         {EconomyPaths::kMultiplyCoinButton, EconomyPaths::kUnlockSkinLevelEndButton,
          EconomyPaths::kStoreFreeCoinButton, EconomyPaths::kStoreUnlockSkinButton}) {
        // An unbound button must also look unavailable: no handler and not interactable.
        EXPECT_EQ(button(path).onClick().listenerCount(), 0u) << path;
        EXPECT_FALSE(button(path).interactable()) << path;
    }
}

TEST_F(EconomyTest, ABrokenHammerEntryIsReportedWithItsPlace) {
    Scene scene;
    SceneLoader loader(kEconomyAssets);
    // The entry holds the text "five" where a number belongs, in the first element of the list.
    const nlohmann::json doc = {
        {"objects",
         {{{"name", "Store"},
           {"components",
            {{{"type", "HammerLayout"},
              {"sceneAttiributes", {{{"sceneIndex", 1}, {"hammerToCollect", "five"}}}}}}}}}}};
    EXPECT_FALSE(loader.loadJson(scene, doc, "broken-store.json"));
    // Stops here if nothing was reported, as the lines below read the first error.
    ASSERT_FALSE(loader.errors().empty());
    // The path must lead to the list, the element and the field, so an author of a scene file can
    // find the entry.
    EXPECT_NE(loader.errors()[0].jsonPath.find("sceneAttiributes/0/hammerToCollect"),
              std::string::npos)
        << loader.errors()[0].jsonPath;
    EXPECT_EQ(loader.errors()[0].file, "broken-store.json");
}

TEST_F(EconomyTest, WithoutAVideoNoRewardedButtonCanBePressedAndNothingIsPaid) {
    ScriptedAds::result = AdResult::NoFill;
    open();
    win();
    for (const char* path : {EconomyPaths::kMultiplyCoinButton, EconomyPaths::kLevelEndSkipButton,
                             EconomyPaths::kStoreFreeCoinButton, CanvasPaths::kSkipLevelButton})
        EXPECT_FALSE(button(path).interactable()) << path;
    // A click on a button that is not interactable must not reach its handler, so no video is
    // asked for.
    button(EconomyPaths::kMultiplyCoinButton).click();
    EXPECT_TRUE(ads().shown.empty());

    // A different failure: the video is there and gets shown, but ends without a reward.
    ScriptedAds::result = AdResult::FailShow;
    open();
    win();
    button(EconomyPaths::kMultiplyCoinButton).click();
    // Two seconds is longer than the 1.5 s pay-out, so a wrongly started one would show in the
    // balance.
    seconds(2);
    EXPECT_EQ(ads().shown, std::vector<std::string>{"End_Level_Winnings"});
    EXPECT_EQ(coins(), 0) << "a video shown but not rewarded pays nothing";
    EXPECT_FALSE(button(EconomyPaths::kMultiplyCoinButton).interactable());
}

}  // namespace
}  // namespace snoozle::test
