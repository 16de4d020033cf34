/*
 * Runs the economy of a scene: the coin and hammer wallet, the rewarded video offers, the
 * level-end pay-out and the step to the next level. At the start it binds the canvas buttons; a
 * watched video comes back through RewardPlacement, which looks its name up in a table and calls
 * the matching reward. At a level's end the arrow game or a plain decline leads to
 * EndLevelCoinActions, then to the skin step, and finally to LoadNextLevel. Two flags,
 * payoutStarted_ and nextLevelRequested_, keep overlapping taps, rewards and timers from running a
 * stage twice. Skins and garden calls are handed on to their own classes.
 */
#include "economy/StoreManager.hpp"

#include <cmath>
#include <string>

#include "core/ChildPath.hpp"
#include "core/EventManager.hpp"
#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "economy/ButtonBinding.hpp"
#include "economy/EconomyPaths.hpp"
#include "economy/GardenEnvironments.hpp"
#include "economy/HammerLayout.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/Keys.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

constexpr int kExtraHammers = 3;
constexpr int kShopMoney = 100;
// Used for both the reward and its label in writeLabels, so the promised and the granted points
// stay equal.
constexpr int kSkinProgressionBonus = 40;
constexpr float kNoThanksCoinDelay = 4;
constexpr float kNextLevelAfterUnlock = 1.5f;
// Counted from the start of the pay-out, not from its end, until the skin pop-up opens.
constexpr float kSkinStepDelay = 1.5f;

// What each paid placement grants; a name not listed here grants nothing.
struct Reward {
    std::string_view placement;
    // A plain function pointer, so the lambdas in the table cannot capture; everything they need
    // comes from the manager passed in or from global access. The coin multiplier is therefore
    // read when the reward is granted, not when the table is built.
    void (*grant)(StoreManager&);
};
const Reward kRewards[] = {
    {"End_Level_Winnings",
     [](StoreManager& s) { s.CoinMultiplierReward(Progress::current().coinMultiplier()); }},
    {"Skin_Progression",
     [](StoreManager& s) { s.SkinProgressionReward(kSkinProgressionBonus, true); }},
    {"Unlock_Skin", [](StoreManager& s) { s.UnlockSkinReward(true); }},
    {"Shop_Skin", [](StoreManager& s) { s.ShopSkinReward(); }},
    {"Shop_Money", [](StoreManager& s) { s.ShopMoneyReward(kShopMoney); }},
    {"Extra_Hammers", [](StoreManager& s) { s.EarnHammer(kExtraHammers); }},
    {"Skip_Ingame",
     [](StoreManager&) {
         if (SceneSystem::instance) SceneSystem::instance->SkiplEvelReward();
     }},
    {"Skip_Level", [](StoreManager& s) { s.SkipLevelReward(); }},
};

// The rewarded buttons and their placements.
struct RewardedButton {
    const char* path;
    const char* placement;
};
// SetRewardedButtonAvailability walks this whole table, and bindStoreButtons binds it except for
// the multiply button. A placement written here also needs an entry in kRewards, or its video
// grants nothing.
const RewardedButton kRewardedButtons[] = {
    {EconomyPaths::kUnlockSkinLevelEndButton, "Unlock_Skin"},
    {EconomyPaths::kIncreaseUnlockPercentageButton, "Skin_Progression"},
    {EconomyPaths::kStoreUnlockSkinButton, "Shop_Skin"},
    {EconomyPaths::kStoreFreeCoinButton, "Shop_Money"},
    {EconomyPaths::kHammerRewardedButton, "Extra_Hammers"},
    {EconomyPaths::kLevelEndSkipButton, "Skip_Level"},
    {EconomyPaths::kMultiplyCoinButton, "End_Level_Winnings"},
};

void setShown(Transform* canvas, const char* path, bool on) {
    if (Transform* t = ChildPath::find(canvas, path)) t->gameObject().setActive(on);
}

}  // namespace

SNOOZLE_REGISTER(StoreManager);

// The quoted names are separate from the C++ identifiers: renaming a member does not rename its
// entry, and whatever looks an entry up by name depends on the string.
void StoreManager::describe(TypeBuilder<StoreManager>& b) {
    b.field("coinIncreaseAmount", &StoreManager::coinIncreaseAmount)
        .field("unlockPercentageIncreaseAmount", &StoreManager::unlockPercentageIncreaseAmount)
        .field("hammerLayout", &StoreManager::hammerLayout)
        .field("skinInformationsList", &StoreManager::skinInformationsList)
        .field("objectsToCloseAtNewSkinPopUp", &StoreManager::objectsToCloseAtNewSkinPopUp)
        .field("extraFamilyCharacters", &StoreManager::extraFamilyCharacters)
        .field("hasLevelSpecificSkin", &StoreManager::hasLevelSpecificSkin)
        .field("levelSpecificSkinIndex", &StoreManager::levelSpecificSkinIndex)
        .field("isNonFamilyCharacter", &StoreManager::isNonFamilyCharacter)
        .field("objectsToClose", &StoreManager::objectsToClose)
        .method("OpenStore", &StoreManager::OpenStore)
        .method("CloseStore", &StoreManager::CloseStore)
        .method("EquipSkin", &StoreManager::EquipSkin)
        .method("SetRewardedButtons", &StoreManager::SetRewardedButtons)
        .method("SetRewardedButtonAvailability", &StoreManager::SetRewardedButtonAvailability)
        .method("StartEndLevelMultiplierGame", &StoreManager::StartEndLevelMultiplierGame)
        .method("StopEndLevelMultiplierGame", &StoreManager::StopEndLevelMultiplierGame)
        .method("LoadNextLevel", &StoreManager::LoadNextLevel)
        .method("LevelEndPopUpActions", &StoreManager::LevelEndPopUpActions);
}

void StoreManager::onCreate() {
    claimInstance(this);
    Port<StorePort>::claim(*this, *this);
    subscribe();
}

void StoreManager::onEnable() {
    subscribe();
}

void StoreManager::onDisable() {
    subscriptions_.dropAll();
}

// Both onCreate and onEnable come here, so the empty check keeps OnLoseScreen from being
// registered twice. After onDisable has dropped the subscription, the next onEnable adds it again.
void StoreManager::subscribe() {
    if (subscriptions_.empty())
        subscriptions_.add<&StoreManager::OnLoseScreen>(EventManager::OnLose, this);
}

// The lose screen opens long after the scene's bindings: its skip button asks again whether a
// video has loaded meanwhile, as the screen comes.
void StoreManager::OnLoseScreen() {
    if (inLogoScene()) return;
    if (Button* skip = buttonAt(EconomyPaths::kLevelEndSkipButton))
        skip->setInteractable(!SdkPort::get().isAppStoreBuild &&
                              SdkPort::get().IsRewardedVideoAvailable());
}

bool StoreManager::inLogoScene() const {
    return scene().buildIndex() == SceneSystem::kLogoScene;
}

// The order matters: the hammer layout must be found before SetHammerToEarn uses it, and the skins
// are bound to the canvas before StartSkins works on them. The logo scene skips all of this.
void StoreManager::onStart() {
    if (inLogoScene()) return;
    if (!hammerLayout) hammerLayout = Ref<HammerLayout>(scene().findFirst<HammerLayout>());
    SetHammerToEarn();
    refreshCounter();
    // Starts each scene at a single pay-out, so a multiplier stored in an earlier level does not
    // carry over into this one's reward.
    Progress::current().setCoinMultiplier(1);
    SetRewardedButtons();
    writeLabels();
    if (Transform* c = canvas()) skins.Bind(*c);
    skins.StartSkins();
}

// The offers as the remote values word them; the free coins paid stay 100 whatever they say.
void StoreManager::writeLabels() {
    if (Text* t = textAt(EconomyPaths::kMultiplyText))
        t->setText("x" + std::to_string(SdkPort::get().CoinIncreaseMultiplier()));
    if (Text* t = textAt(EconomyPaths::kStoreFreeCoinLabel))
        t->setText("+" + std::to_string(SdkPort::get().FreeCoinStoreAmount()));
    for (const char* path : {EconomyPaths::kIncreaseLabelShadow, EconomyPaths::kIncreaseLabel})
        if (Text* t = textAt(path)) t->setText("+" + std::to_string(kSkinProgressionBonus) + "%");
}

void StoreManager::onFrame() {
    // Without an input system there are no keys to read, and InputSystem::current() is not asked
    // for.
    if (inLogoScene() || !Engine::current().system<InputSystem>()) return;
    const Keys& keys = InputSystem::current().keys();
    if (keys.pressed("U")) StartEndLevelMultiplierGame();
    if (keys.pressed("L")) StopEndLevelMultiplierGame();
    if (keys.pressed("G")) EndLevelCoinActions(1);  // the win continue button's plain reward
}

// ---------------------------------------------------------------------------------------------
// Wallet

int StoreManager::TotalCoin() const {
    return Progress::current().coins();
}
// Stores the amount and redraws the counter together. EarnCoin and SpendCoin both go through here,
// which keeps the text in step with the stored value.
void StoreManager::SetTotalCoin(int coinAmount) {
    Progress::current().setCoins(coinAmount);
    if (Text* t = textAt(EconomyPaths::kCounterCoinTextFull))
        t->setText(std::to_string(coinAmount));
}
void StoreManager::EarnCoin(int amount) {
    SetTotalCoin(TotalCoin() + amount);
}
// Subtracts without comparing the price with the balance, so whether the player can afford it is
// for the caller to settle first.
void StoreManager::SpendCoin(int price) {
    SetTotalCoin(TotalCoin() - price);
}
int StoreManager::TotalHammer() const {
    return Progress::current().hammers();
}
void StoreManager::SetTotalHammer(int hammerAmount) {
    Progress::current().setHammers(hammerAmount);
    if (Text* t = textAt(EconomyPaths::kCounterHammerTextFull))
        t->setText(std::to_string(hammerAmount));
}
void StoreManager::EarnHammer(int amount) {
    SetTotalHammer(TotalHammer() + amount);
}
void StoreManager::SpendHammer(int price) {
    SetTotalHammer(TotalHammer() - price);
}
// Returns the key under which the coins are stored, not the amount as text; TotalHammerString does
// the same for hammers.
std::string StoreManager::TotalCoinString() {
    return StoredKeys::TotalCoin;
}
std::string StoreManager::TotalHammerString() {
    return StoredKeys::TotalHammer;
}

void StoreManager::SetHammerToEarn() {
    // The layout is asked with an index one below the build index: the scene with build index 5
    // looks up entry 4. Without a layout the default number applies.
    const int sceneIndex = scene().buildIndex() - 1;
    hammerToEarn =
        hammerLayout ? hammerLayout->hammersFor(sceneIndex) : HammerLayout::kDefaultHammers;
}

// Writes the stored amounts back unchanged, because the setters are what draws the counter texts.
void StoreManager::refreshCounter() {
    SetTotalCoin(TotalCoin());
    SetTotalHammer(TotalHammer());
}

// ---------------------------------------------------------------------------------------------
// Rewarded buttons and rewards

void StoreManager::SetRewardedButtons() {
    if (inLogoScene()) return;
    // Bound ahead of the build check, so the continue button works in both kinds of build.
    ButtonBinding::bind(buttonAt(EconomyPaths::kLevelEndContinueButton),
                        [this] { LoadNextLevel(); });
    // This build turns the three offers off and returns before any rewarded action is bound or
    // availability is asked for.
    if (SdkPort::get().isAppStoreBuild) {
        for (const char* path :
             {EconomyPaths::kUnlockSkinLevelEndButton, EconomyPaths::kStoreFreeCoinButton,
              EconomyPaths::kStoreUnlockSkinButton})
            if (Button* b = buttonAt(path)) b->setInteractable(false);
        return;
    }
    bindLevelEndButtons();
    bindStoreButtons();
    SetRewardedButtonAvailability();
}

void StoreManager::bindLevelEndButtons() {
    Button* multiply = buttonAt(EconomyPaths::kMultiplyCoinButton);
    // The video action is made first and wrapped below, so that a tap stops the arrow before the
    // video is requested.
    auto show = ButtonBinding::rewarded(multiply, "End_Level_Winnings");
    ButtonBinding::bind(multiply, [this, show] {
        StopEndLevelMultiplierGame();
        show();
    });
    Ref<Button> noThanksCoin(buttonAt(EconomyPaths::kNoThanksCoinButton));
    ButtonBinding::bind(noThanksCoin.get(), [this, noThanksCoin] {
        // Declining pays the plain amount, a multiplier of 1. A further tap would be turned away
        // by payoutStarted_ as well.
        EndLevelCoinActions(1);
        if (noThanksCoin) noThanksCoin->setInteractable(false);
    });
    Ref<Button> noThanksSkin(buttonAt(EconomyPaths::kNoThanksUnlockSkinButton));
    ButtonBinding::bind(noThanksSkin.get(), [this, noThanksSkin] {
        LoadNextLevel();
        if (noThanksSkin) noThanksSkin->setInteractable(false);
    });
}

void StoreManager::bindStoreButtons() {
    for (const RewardedButton& r : kRewardedButtons) {
        // Compares the pointers, not the characters, which works because the table entry is
        // initialised from this same constant. Binding the button here too would bypass or double
        // the handler from bindLevelEndButtons.
        if (r.path == EconomyPaths::kMultiplyCoinButton) continue;  // stops the arrow first
        Button* b = buttonAt(r.path);
        ButtonBinding::bind(b, ButtonBinding::rewarded(b, r.placement));
    }
}

void StoreManager::SetRewardedButtonAvailability() {
    const bool available = SdkPort::get().IsRewardedVideoAvailable();
    for (const RewardedButton& r : kRewardedButtons)
        if (Button* b = buttonAt(r.path)) b->setInteractable(available);
}

// Passing true does not override the build check: in an app store build both buttons stay
// disabled.
void StoreManager::SetRewardedEndButtonsInteractable(bool on) {
    for (const char* path :
         {EconomyPaths::kMultiplyCoinButton, EconomyPaths::kIncreaseUnlockPercentageButton})
        if (Button* b = buttonAt(path)) b->setInteractable(on && !SdkPort::get().isAppStoreBuild);
}

// Matches the name exactly, grants the first entry that fits and stops. The trace is posted before
// the grant, so it precedes whatever the reward itself posts; an unknown name leaves a trace and
// changes nothing else.
void StoreManager::RewardPlacement(std::string_view placement) {
    for (const Reward& r : kRewards)
        if (r.placement == placement) {
            EventTrace::post("StoreManager.RewardPlacement " + std::string(placement));
            r.grant(*this);
            return;
        }
    EventTrace::post("StoreManager.RewardPlacement " + std::string(placement) +
                     " (unknown, nothing granted)");
}

// Hides both choices itself, since EndLevelCoinActions returns at once when a pay-out has already
// begun.
void StoreManager::CoinMultiplierReward(int constant) {
    setShown(canvas(), EconomyPaths::kMultiplyCoinButton, false);
    setShown(canvas(), EconomyPaths::kNoThanksCoinButton, false);
    EndLevelCoinActions(constant);
}

void StoreManager::ShopSkinReward() {
    skins.ShopSkinReward();
}

void StoreManager::ShopMoneyReward(int increaseAmount) {
    // A video has just been used up, so the button depends on whether another one is available
    // now.
    if (Button* b = buttonAt(EconomyPaths::kStoreFreeCoinButton))
        b->setInteractable(SdkPort::get().IsRewardedVideoAvailable());
    EarnCoin(increaseAmount);
}

void StoreManager::SkinProgressionReward(int constant, bool isReward) {
    if (!isReward) {
        LoadNextLevel();
        return;
    }
    // Zero steps tell SkinUnlockProgress that this is the rewarded step: it adds the constant
    // alone, for example 20 + 40 = 60, and does not offer the same video again.
    EndLevelUnlockedSkinActions(0, constant);
    setShown(canvas(), EconomyPaths::kNoThanksUnlockSkinButton, false);
    setShown(canvas(), EconomyPaths::kIncreaseUnlockPercentageButton, false);
}

void StoreManager::UnlockSkinReward(bool isReward) {
    if (!isReward) {
        LoadNextLevel();
        return;
    }
    // Uses the index that offerUnlock stored when the skin reached 100, because SkinToUnlockIndex
    // no longer returns that skin.
    UnlockAndEquipSkin(Progress::current().skinToUnlock());
    setShown(canvas(), EconomyPaths::kUnlockSkinLevelEndButton, false);
    setShown(canvas(), EconomyPaths::kNoThanksUnlockSkinButton, false);
    WaitAndLoadNextLevel(kNextLevelAfterUnlock);
}

void StoreManager::FreeHammerRewarded() {
    EarnHammer(kExtraHammers);
}

// Takes the same way as the continue button, so a skipped level is also reported through
// SDKLevelCompleted.
void StoreManager::SkipLevelReward() {
    LoadNextLevel();
}

void StoreManager::UnlockAndEquipSkin(int skin) {
    skins.UnlockSkin(skin);
    skins.EquipSkin(skin);
}

void StoreManager::WearSkin(int skinIndex, bool isExtraSkin) {
    skins.WearSkin(skinIndex, isExtraSkin);
}
// Despite its name it works in one direction: it passes false, which hides the objects.
void StoreManager::CloseOpenObjectsToClose() {
    skins.CloseOpenObjectsToClose(false);
}
void StoreManager::OpenCloseStoreButton(bool open) {
    skins.OpenCloseStoreButton(open);
}
void StoreManager::OpenCloseSettingsTab(bool open) {
    skins.OpenCloseSettingsTab(open);
}

// ---------------------------------------------------------------------------------------------
// Level end

void StoreManager::StartEndLevelMultiplierGame() {
    Transform* c = canvas();
    for (const char* path : {EconomyPaths::kLevelEndCoinObject, EconomyPaths::kMultiplyCoinButton,
                             EconomyPaths::kArrowGame})
        setShown(c, path, true);
    if (Text* t = textAt(EconomyPaths::kPayoutCoinAmount))
        t->setText(std::to_string(coinIncreaseAmount));
    if (Text* t = textAt(EconomyPaths::kPayoutHammerAmount))
        t->setText(std::to_string(hammerToEarn));
    SetEndLevelMultiplierGame();
    arrowGame.play();
}

void StoreManager::SetEndLevelMultiplierGame() {
    arrowGame.build(*this, canvas());
}

void StoreManager::StopEndLevelMultiplierGame() {
    arrowGame.stop();
}

int StoreManager::ArrowMultiplierConstant(float arrowValue) {
    return ArrowGame::multiplierAt(arrowValue);
}

// Pays out once, whichever of the video, the decline button or the key comes first; later calls
// return at the flag. Coins are multiplied but hammers are not: with 50 coins, 3 hammers and a
// constant of 4, the player earns 200 coins and 3 hammers.
void StoreManager::EndLevelCoinActions(int constant) {
    if (payoutStarted_) return;
    payoutStarted_ = true;
    // A video watched once the plain pay-out has begun could pay nothing more: its offer goes.
    setShown(canvas(), EconomyPaths::kMultiplyCoinButton, false);
    setShown(canvas(), EconomyPaths::kNoThanksCoinButton, false);
    arrowGame.pause();
    const int coins = constant * coinIncreaseAmount;
    const int hammers = hammerToEarn;
    // The pay-out receives the total as it stands before the reward, and the callback does the
    // crediting. Adding the coins ahead of this call would make that starting total too high.
    coinPayout.start(*this, canvas(), TotalCoin(), coins, [this, coins, hammers] {
        EarnHammer(hammers);
        EarnCoin(coins);
    });
    // Two steps of 10 points, so an ordinary level end adds 20 to the skin in progress.
    after(kSkinStepDelay, [this] { EndLevelUnlockedSkinActions(2, 0); });
}

// The first argument counts steps of 10 points, the second is plain points added on top.
void StoreManager::EndLevelUnlockedSkinActions(int nonRewardedConstant,
                                               int rewardedIncreaseAmount) {
    skinUnlockProgress.open(*this, nonRewardedConstant, rewardedIncreaseAmount);
}

// Returns the first skin that is neither unlocked nor at 100, in catalogue order. Skin 0 is
// unlocked from the start, which leaves 0 free to mean that none is left. A skin at 100 is passed
// over even if its unlock was declined.
int StoreManager::SkinToUnlockIndex() const {
    const Progress progress = Progress::current();
    for (int i = 1; i < int(skinInformationsList.size()); ++i)
        if (SkinUnlockPercentage(i) < SkinUnlockProgress::kFull && !progress.skinUnlocked(i))
            return i;
    return 0;
}

// Rounds instead of cutting off, so a stored 59.99 reads as 60 and not 59.
int StoreManager::SkinUnlockPercentage(int skinIndex) const {
    return int(std::lround(Progress::current().unlockPercentage(skinIndex)));
}

// With no skin left this reads the percentage of skin 0, so the result alone does not tell whether
// a skin is in progress.
int StoreManager::CurrentSkinToUnlockPercentage() const {
    return SkinUnlockPercentage(SkinToUnlockIndex());
}

void StoreManager::SetUnlockPercentage(int skinIndex, int totalAmount) {
    Progress::current().setUnlockPercentage(skinIndex, float(totalAmount));
}

void StoreManager::OpenCloseNoThanksCoinButton(bool open) {
    // Once the pay-out has begun there is nothing left to decline.
    after(kNoThanksCoinDelay, [this, open] {
        if (!(open && payoutStarted_)) setShown(canvas(), EconomyPaths::kNoThanksCoinButton, open);
    });
}

void StoreManager::OpenCloseNoThanksUnlockSkinLevelEndButton(bool open) {
    after(SkinUnlockProgress::kNoThanksDelay,
          [this, open] { setShown(canvas(), EconomyPaths::kNoThanksUnlockSkinButton, open); });
}

// Waits may overlap with each other or with a tap on a button; the first to reach LoadNextLevel
// wins and the rest do nothing.
void StoreManager::WaitAndLoadNextLevel(float waitDuration) {
    after(waitDuration, [this] { LoadNextLevel(); });
}

// The continue and decline buttons, the skip reward and the timers all end here. The flag is set
// before the outside calls, so a repeated request cannot report the level or leave it a second
// time.
void StoreManager::LoadNextLevel() {
    if (nextLevelRequested_) return;
    nextLevelRequested_ = true;
    SdkPort::get().SDKLevelCompleted();
    // The interstitial is shown here unless the test flag places it before the win screen, which
    // avoids showing it at both points.
    if (!AbTestPort::get().flags.showInterstitialBeforeWinScreen)
        SdkPort::get().SDKShowInterstitial();
    LevelInterface::get().ToNextLevel();
}

void StoreManager::LevelEndPopUpActions() {
    Transform* c = canvas();
    for (const char* path :
         {EconomyPaths::kInGameHud, EconomyPaths::kRestartGroup, EconomyPaths::kProgressBar})
        setShown(c, path, false);
    setShown(c, EconomyPaths::kStoreOpenButton, true);
    setShown(c, EconomyPaths::kCounter, true);
    // Besides showing the button, this goes through SkinStore, which records the state in
    // isStoreOpen.
    OpenCloseStoreButton(true);
    refreshCounter();
    if (Text* t = textAt(EconomyPaths::kPayoutCoinAmount))
        t->setText(std::to_string(coinIncreaseAmount));
    if (Text* t = textAt(EconomyPaths::kPayoutHammerAmount))
        t->setText(std::to_string(hammerToEarn));
}

// ---------------------------------------------------------------------------------------------
// Canvas and timing

Transform* StoreManager::canvas() const {
    return LevelInterface::get().GameCanvas();
}

// Gives null both when the path leads nowhere and when the object there has no Button, so callers
// test the result before using it.
Button* StoreManager::buttonAt(const char* path) const {
    Transform* t = ChildPath::find(canvas(), path);
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

Text* StoreManager::textAt(const char* path) const {
    Transform* t = ChildPath::find(canvas(), path);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

namespace {
// Takes the function by value so that the coroutine holds its own copy; a reference would outlive
// the argument once after() has returned.
Routine waitThen(float seconds, std::function<void()> fn) {
    co_await WaitSeconds{seconds};
    fn();
}
}  // namespace

void StoreManager::after(float seconds, std::function<void()> fn) {
    startRoutine(waitThen(seconds, std::move(fn)));
}

// ---------------------------------------------------------------------------------------------
// Garden

EnvironmentType StoreManager::CurrentEnvironment() const {
    return GardenEnvironments::CurrentEnvironment();
}
void StoreManager::SetCurrentEnvironment(EnvironmentType type) {
    GardenEnvironments::SetCurrentEnvironment(type);
}
// Accepts exactly the member names of the two types listed. A further environment must be added to
// this list to be reachable by name; an unmatched name is logged and unlocks nothing.
void StoreManager::UnlockEnvironment(std::string_view environment) {
    for (EnvironmentType type : {EnvironmentType::Garden, EnvironmentType::Beach})
        if (environment == memberName(type)) return UnlockEnvironment(type);
    Log::write("StoreManager: no environment is called '" + std::string(environment) + "'");
}
void StoreManager::UnlockEnvironment(EnvironmentType type) {
    GardenEnvironments::UnlockEnvironment(type);
}
bool StoreManager::IsEnvironmentUnlocked(EnvironmentType type) const {
    return GardenEnvironments::IsEnvironmentUnlocked(type);
}
int StoreManager::TotalSpentHammer(EnvironmentType type) {
    return GardenEnvironments::TotalSpentHammer(scene(), type);
}
float StoreManager::EnvironmentUnlockPercentage(EnvironmentType type) {
    return GardenEnvironments::EnvironmentUnlockPercentage(scene(), type);
}
// Unlocks the garden and nothing more; no panel is opened from here.
void StoreManager::StartDecorationUI() {
    UnlockEnvironment(EnvironmentType::Garden);
}

}  // namespace snoozle
