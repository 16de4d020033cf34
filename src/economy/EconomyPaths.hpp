/*
 * Gathers the child-index paths that the economy code hands to ChildPath::find to reach parts of
 * the game canvas. Each number picks a child by position at one level, so "2/2/0/0/3" goes down
 * five levels. Most paths start at the canvas root, while the last few start at the counter or at
 * a zone marker. Reordering or inserting children in the layout shifts these positions, and the
 * paths must then change with it.
 */
#pragma once

namespace snoozle {

/// Where the wallet, the win screen's pay-out parts and the skin pop-up sit below the game
/// canvas (child indices from the canvas root, the layout of prefabs/GameCanvas.json).
class EconomyPaths {
  public:
    static constexpr const char* kLevelEndPopUp = "1/0";
    // The skin entries below all extend this path, so moving the pop-up means changing each of
    // them.
    static constexpr const char* kSkinPopUp = "1/0/1/0";
    static constexpr const char* kSkinOutline = "1/0/1/0/0";
    static constexpr const char* kSkinBackground = "1/0/1/0/1";
    static constexpr const char* kSkinFill = "1/0/1/0/2";
    static constexpr const char* kSkinPercentageGroup = "1/0/1/0/3";
    static constexpr const char* kSkinPercentage = "1/0/1/0/3/0";
    static constexpr const char* kSkinPercentageEcho = "1/0/1/0/3/1";
    static constexpr const char* kEquipUnlockedSkinButton = "1/0/1/0/4";
    static constexpr const char* kNoThanksUnlockSkinButton = "1/0/1/0/6";
    static constexpr const char* kIncreaseUnlockPercentageButton = "1/0/1/0/7";
    static constexpr const char* kIncreaseLabelShadow = "1/0/1/0/7/1";
    static constexpr const char* kIncreaseLabel = "1/0/1/0/7/2";
    static constexpr const char* kUnlockSkinLevelEndButton = "1/0/1/0/8";
    static constexpr const char* kLevelEndContinueButton = "1/0/1/0/9";

    static constexpr const char* kInGameHud = "2";
    static constexpr const char* kWinScreen = "2/2";
    static constexpr const char* kWinContent = "2/2/0/0";
    static constexpr const char* kWinStars = "2/2/0/0/0";
    static constexpr const char* kLevelEndCoinObject = "2/2/0/0/2";
    // CoinPayout pairs the children here with those of kPayoutHammerIcons by index, and the number
    // of coins sets how many pairs fly.
    static constexpr const char* kPayoutCoinIcons = "2/2/0/0/2/0";
    static constexpr const char* kPayoutCoinAmount = "2/2/0/0/2/1";
    static constexpr const char* kPayoutHammerIcons = "2/2/0/0/2/2";
    static constexpr const char* kPayoutHammerAmount = "2/2/0/0/2/3";
    static constexpr const char* kMultiplyCoinButton = "2/2/0/0/3";
    // Sits inside the multiply button; ArrowGame rewrites it on each sweep step, showing "+ 500"
    // in the centre zone.
    static constexpr const char* kMultiplyText = "2/2/0/0/3/1";
    static constexpr const char* kNoThanksCoinButton = "2/2/0/0/4";
    static constexpr const char* kArrowGame = "2/2/0/0/6";
    static constexpr const char* kMultiplyArrow = "2/2/0/0/6/1";
    // The children must run from left to right, because ArrowGame lights the child whose index
    // equals the zone number.
    static constexpr const char* kMultiplyZones = "2/2/0/0/6/2";
    static constexpr const char* kWinContinueButton = "2/2/0/1";
    static constexpr const char* kLevelEndSkipButton = "2/3/3";
    static constexpr const char* kProgressBar = "2/4";
    static constexpr const char* kSpeechBalloon = "2/6";
    static constexpr const char* kRestartGroup = "2/8";

    static constexpr const char* kStoreCanvas = "3";
    static constexpr const char* kCounter = "4";
    static constexpr const char* kStoreOpenButton = "5/0";

    // The four Full paths are kCounter joined with the short counter paths further down: "4" and
    // "0" give "4/0". Change both forms together.
    static constexpr const char* kCounterCoinIconFull = "4/0";
    static constexpr const char* kCounterCoinTextFull = "4/1";
    static constexpr const char* kCounterHammerIconFull = "4/2";
    static constexpr const char* kCounterHammerTextFull = "4/3";
    static constexpr const char* kStoreFreeCoinButton = "3/4/0";
    static constexpr const char* kStoreFreeCoinLabel = "3/4/0/1";
    static constexpr const char* kStoreUnlockSkinButton = "3/4/3";
    static constexpr const char* kHammerRewardedButton = "8/4/2/0";

    /// Below the counter: the coin icon and text, the hammer icon and text.
    static constexpr const char* kCounterCoinIcon = "0";
    // Relative to the counter, not the canvas; looked up from the canvas root it would lead to a
    // different child.
    static constexpr const char* kCounterCoinText = "1";
    static constexpr const char* kCounterHammerIcon = "2";
    static constexpr const char* kCounterHammerText = "3";
    /// Below a zone marker of the arrow game: its plain and its lit look.
    static constexpr const char* kZonePlain = "0";
    // ArrowGame keeps one of the two looks active at a time, so each zone marker needs both
    // children in this order.
    static constexpr const char* kZoneLit = "1";
};

}  // namespace snoozle
