// The level-end sequence on a fixture level: the arrow game's zones and multipliers, the
// skin unlock progress with its pop-up and offers, and the move to the next level.
#include "EconomyFixture.hpp"

#include "economy/ArrowGame.hpp"
#include "economy/EconomyPaths.hpp"

namespace snoozle::test {
namespace {

// The lit and the plain look are separate children under each numbered zone, so zone 3 lit becomes
// kMultiplyZones + "/3/" + kZoneLit. The string is returned by value: a c_str() taken from it
// lasts only to the end of the calling expression.
std::string zonePath(int zone, const char* look) {
    return std::string(EconomyPaths::kMultiplyZones) + "/" + std::to_string(zone) + "/" + look;
}

// An edge lights no zone yet still pays, and it pays as the zone nearer the centre: -164 lies
// between the x2 and x3 stretches and gives 3, -58 already gives 5. The positive side mirrors the
// negative one.
TEST_F(EconomyTest, TheArrowLightsTheZoneItIsStrictlyInsideAndPaysItsMultiplier) {
    open();
    win();
    const struct {
        float x;
        int zone;  // -1: on an edge, no zone lit
        int multiplier;
    } cases[] = {{-185, 0, 2}, {-164, -1, 3}, {-140, 1, 3}, {-111, -1, 4}, {-58, -1, 5},
                 {0, 3, 5},    {58, -1, 5},   {111, -1, 4}, {164, -1, 3},  {170, 6, 2}};
    for (const auto& c : cases) {
        // Placing the arrow by hand keeps the frame clock out of the test; the label and the zone
        // looks checked below must follow from this one call.
        manager().arrowGame.step(c.x);
        EXPECT_EQ(ArrowGame::zoneAt(c.x), c.zone) << c.x;
        EXPECT_EQ(StoreManager::ArrowMultiplierConstant(c.x), c.multiplier) << c.x;
        // A level is worth 100 coins before the multiplier, so x = 0 must read "+ 500".
        EXPECT_EQ(text(EconomyPaths::kMultiplyText), "+ " + std::to_string(100 * c.multiplier))
            << c.x;
        // Both looks of every zone are checked. On an edge c.zone is -1, which no z equals, so all
        // zones must show the plain look.
        for (int z = 0; z < ArrowGame::kZoneCount; ++z) {
            EXPECT_EQ(shown(zonePath(z, EconomyPaths::kZoneLit).c_str()), z == c.zone) << c.x;
            EXPECT_EQ(shown(zonePath(z, EconomyPaths::kZonePlain).c_str()), z != c.zone) << c.x;
        }
    }
}

TEST_F(EconomyTest, TheArrowSweepsFromItsStartAndStopsWhereItStands) {
    open();
    win();
    EXPECT_TRUE(shown(EconomyPaths::kArrowGame));
    EXPECT_TRUE(shown(EconomyPaths::kLevelEndCoinObject));
    EXPECT_EQ(text(EconomyPaths::kPayoutHammerAmount), "5");
    EXPECT_TRUE(manager().arrowGame.running());
    // Read before stop(), because the multiplier and the resting place are both compared with this
    // position.
    const float before = manager().arrowGame.position();
    EXPECT_GT(before, ArrowGame::kStart) << "it has moved since the pop-up opened";
    EXPECT_EQ(manager().arrowGame.stop(), ArrowGame::multiplierAt(before));
    // Half a second of frames would carry a running arrow away, so an unchanged position proves
    // the sweep has ended.
    seconds(0.5);
    EXPECT_EQ(manager().arrowGame.position(), before);
    // stop() also stores the multiplier, which is where the rewarded pay-out finds it later.
    EXPECT_EQ(store().getInt(StoredKeys::CoinMultiplier), ArrowGame::multiplierAt(before));
}

TEST_F(EconomyTest, ThePlainPayOutCountsUpCreditsAtOneAndAHalfSecondsAndPaysOnce) {
    store().setInt(StoredKeys::TotalCoin, 40);
    open();
    win();
    button(CanvasPaths::kWinContinueButton).click();
    // The second click must add nothing: the balance ends at 40 + 100 = 140, not 240.
    button(CanvasPaths::kWinContinueButton).click();
    seconds(1.0);
    // After one second the counter is partway from 40 to 140, while the stored balance is still
    // the old one.
    const int counted = std::stoi(text("4/1"));
    EXPECT_GT(counted, 40);
    EXPECT_LT(counted, 140);
    EXPECT_EQ(coins(), 40) << "credited once the counter has counted";
    // 1.0 + 0.55 s lands just past the credit at 1.5 s.
    seconds(0.55);
    EXPECT_EQ(coins(), 140);
    EXPECT_EQ(hammers(), 5);
    EXPECT_EQ(text("4/1"), "140");
    EXPECT_EQ(text("4/3"), "5");
    // The icon count comes from the scene, so the expected number of sounds follows the layout.
    const int icons = at(EconomyPaths::kPayoutCoinIcons).childCount();
    EXPECT_EQ(EventTrace::count("SoundManager.PlayOneShot coins"), uint64_t(icons))
        << "a clink as each coin lands on the counter";
}

// The skin pop-up after a plain pay-out: the percentage rises by 20 points, or by the rewarded
// 40, capped at 100, where the unlock is offered.
class SkinStepTest : public EconomyTest {
  protected:
    // The percentage is saved before the scene opens and the level is won. Each call reopens the
    // scene, so a test can run several cases on the same store.
    void winAt(int percentage) {
        store().setFloat("UnlockPercentage:1", float(percentage));
        open();
        win();
        button(CanvasPaths::kWinContinueButton).click();
        seconds(3.2);  // pay-out, then the pop-up's rise
    }
    int percentage() { return int(store().getFloat("UnlockPercentage:1")); }
};

// From 90 the step would give 110 and is cut to 100; from 80 it reaches 100 exactly. Both must
// offer the unlock in place of the rewarded step.
TEST_F(SkinStepTest, APlainLevelEndAddsTwentyPointsCappedAtAHundredWhereTheUnlockIsOffered) {
    const struct {
        int from, to;
        bool unlockOffered;
    } cases[] = {{0, 20, false}, {90, 100, true}, {80, 100, true}};
    for (const auto& c : cases) {
        winAt(c.from);
        EXPECT_TRUE(shown(EconomyPaths::kLevelEndPopUp)) << c.from;
        EXPECT_EQ(percentage(), c.to) << c.from;
        EXPECT_EQ(text(EconomyPaths::kSkinPercentage), std::to_string(c.to) + " %") << c.from;
        EXPECT_EQ(shown(EconomyPaths::kUnlockSkinLevelEndButton), c.unlockOffered) << c.from;
        EXPECT_EQ(shown(EconomyPaths::kIncreaseUnlockPercentageButton), !c.unlockOffered) << c.from;
        if (c.unlockOffered) {
            // The level end leaves the skin's number in the store for the unlock button to use.
            EXPECT_EQ(store().getInt(StoredKeys::SkinToUnlock), 1);
        }
        EXPECT_EQ(scene(), 2) << "the pop-up waits for the player";
    }
}

TEST_F(SkinStepTest, TheRewardedFortyPointsReachTheUnlockOrMoveOnAfterOneAndAHalfSeconds) {
    winAt(60);  // 80 % after the plain step
    button(EconomyPaths::kIncreaseUnlockPercentageButton).click();
    seconds(1.6);
    EXPECT_EQ(percentage(), 100) << "80 + 40 is capped";
    EXPECT_TRUE(shown(EconomyPaths::kUnlockSkinLevelEndButton));
    EXPECT_EQ(scene(), 2);
    button(EconomyPaths::kUnlockSkinLevelEndButton).click();
    EXPECT_EQ(store().getString("UnlockedSkin:1"), "Unlocked");
    // 1.4 s and then 0.2 s more bracket the 1.5 s delay from both sides.
    seconds(1.4);
    EXPECT_EQ(scene(), 2);
    seconds(0.2);
    EXPECT_NE(scene(), 2) << "the next level 1.5 s after the unlock";

    // The first half unlocked skin 1, and an unlocked skin gets no pop-up, so it is locked again
    // before the second run.
    store().setString("UnlockedSkin:1", "Locked");
    winAt(10);  // 30 % after the plain step
    button(EconomyPaths::kIncreaseUnlockPercentageButton).click();
    seconds(1.6);
    EXPECT_EQ(percentage(), 70);
    EXPECT_FALSE(shown(EconomyPaths::kUnlockSkinLevelEndButton));
    EXPECT_FALSE(shown(EconomyPaths::kNoThanksUnlockSkinButton));
    // Since the click 1.6 + 1.3 = 2.9 s have passed, and 3.2 s after the next wait: the rise takes
    // 1.5 s and the move follows 1.5 s later.
    seconds(1.3);
    EXPECT_EQ(scene(), 2);
    seconds(0.3);
    EXPECT_NE(scene(), 2) << "the next level 1.5 s after the rise";
}

TEST_F(SkinStepTest, WithEverySkinUnlockedOrFullNoPopUpOpensAndTheNextLevelLoads) {
    // Opened first because the catalogue's size is read from the live StoreManager; the saves then
    // change before the level is won.
    open();
    // Every skin of the catalogue from 1 on: unlocked, or full (skin 2).
    for (int i = 1; i < int(StoreManager::instance->skinInformationsList.size()); ++i)
        if (i == 2)
            store().setFloat("UnlockPercentage:2", 100);
        else
            store().setString("UnlockedSkin:" + std::to_string(i), "Unlocked");
    win();
    button(CanvasPaths::kWinContinueButton).click();
    // With no pop-up to wait for, the level changes soon after the pay-out: not yet at 1.55 s, but
    // done by 1.65 s.
    seconds(1.55);
    EXPECT_FALSE(shown(EconomyPaths::kLevelEndPopUp));
    EXPECT_EQ(scene(), 2);
    seconds(0.1);
    EXPECT_NE(scene(), 2);
    EXPECT_EQ(store().getInt(StoredKeys::CurrentLevel), 2);
}

TEST_F(SkinStepTest, NoThanksOnThePopUpLoadsTheNextLevel) {
    winAt(0);
    EXPECT_FALSE(shown(EconomyPaths::kNoThanksUnlockSkinButton));
    // winAt ends at 3.2 s, some 1.7 s after the pop-up came, so 1.5 s more passes the 3 s mark.
    seconds(1.5);
    ASSERT_TRUE(shown(EconomyPaths::kNoThanksUnlockSkinButton)) << "3 s after the pop-up opened";
    button(EconomyPaths::kNoThanksUnlockSkinButton).click();
    // The click only asks for the next level; the scene number is checked after a frame has run.
    engine.frame(1.0 / 60);
    EXPECT_NE(scene(), 2);
}

}  // namespace
}  // namespace snoozle::test
