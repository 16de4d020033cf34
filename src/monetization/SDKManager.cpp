/*
 * Carries ad events and level state between the mediation, the pacing rules and the level. In a
 * game scene each frame asks the mid-level and no-touch rules; SDKShowInterstitial asks the
 * standard one. A show is only a request: its outcome comes back as an event, and those handlers
 * stop and restart time, restart the cooldown and let the level go on. The last ad's time is kept
 * in Progress and the ad on screen in a static, so the next scene's manager can take over both.
 * onCreate must settle the scene type before onStart and onFrame branch on it.
 */
#include "monetization/SDKManager.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/StorePort.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

// Real time runs on while the time scale is 0, so cooldowns and play time keep counting under an
// ad.
double now() {
    return Time::realtimeSinceStartup();
}

// Read afresh at each call, because the groups are assigned again when the SDK becomes ready.
bool earlyInterstitial() {
    return AbTestPort::get().flags.showInterstitialBeforeWinScreen;
}

}  // namespace

SNOOZLE_REGISTER(SDKManager);

void SDKManager::describe(TypeBuilder<SDKManager>& b) {
    using C = SDKManager;
    // The names follow the enum's values 0, 1 and 2. isAppStoreBuild comes from a base class, so
    // its member pointer has the base's type and is cast to fit a builder for this class.
    b.enumNames<SDKSceneType>({"None", "Logo", "Game"})
        .field("isAppStoreBuild", static_cast<bool C::*>(&C::isAppStoreBuild))
        .field("sdkSceneType", &C::sdkSceneType)
        .field("midLevelDistanceFromLevelEnd", &C::midLevelDistanceFromLevelEnd)
        .field("midLevelDistanceFromLevelStart", &C::midLevelDistanceFromLevelStart)
        .field("_timeBeforeAdStart", &C::_timeBeforeAdStart)
        .method("SDKShowInterstitial", &C::SDKShowInterstitial)
        .method("ShowRewardedVideo", &C::ShowRewardedVideo)
        .method("ShowPrivacyPolicy", &C::ShowPrivacyPolicy)
        .method("SDKinAppReview", &C::SDKinAppReview);
}

PublisherSdk& SDKManager::publisher() {
    return ServicesSystem::current().publisher();
}
AdMediation& SDKManager::ads() {
    return ServicesSystem::current().ads();
}

void SDKManager::onCreate() {
    claimInstance(this);
    Port<SdkPort>::claim(*this, *this);
    // A type set in the scene wins. Otherwise a Logo SceneSystem gives Logo, and anything else
    // counts as Game, a garden or a scene without a SceneSystem included.
    if (sdkSceneType != SDKSceneType::None) return;
    const SceneSystem* system = scene().findFirst<SceneSystem>();
    const bool logo = system && system->sceneTypes == SceneTypes::Logo;
    sdkSceneType = logo ? SDKSceneType::Logo : SDKSceneType::Game;
}

void SDKManager::onEnable() {
    subscribe();
}

void SDKManager::onDisable() {
    subscriptions_.dropAll();
}

// Events delivered in a scene's first frame reach handlers subscribed here, so an ad that
// closes across a scene load is still answered (time scale, next load).
void SDKManager::subscribe() {
    // Subscribing twice would run each handler twice per event, hence the test for an empty list.
    // onDisable drops the whole list, so the next enable subscribes again.
    if (!subscriptions_.empty() || isAppStoreBuild) return;
    PublisherSdk& sdk = publisher();
    AdMediation& m = ads();
    subscriptions_.add<&SDKManager::OnPubkitReadyEvent>(sdk.ready, this);
    subscriptions_.add<&SDKManager::onInterstitialLoaded>(m.interstitialLoaded, this);
    subscriptions_.add<&SDKManager::onInterstitialLoadFailed>(m.interstitialLoadFailed, this);
    subscriptions_.add<&SDKManager::onInterstitialDisplayed>(m.interstitialDisplayed, this);
    subscriptions_.add<&SDKManager::onInterstitialDisplayFailed>(m.interstitialDisplayFailed, this);
    subscriptions_.add<&SDKManager::onInterstitialHidden>(m.interstitialHidden, this);
    subscriptions_.add<&SDKManager::onRewardedDisplayed>(m.rewardedDisplayed, this);
    subscriptions_.add<&SDKManager::onRewardReceived>(m.rewardReceived, this);
    subscriptions_.add<&SDKManager::onRewardedHidden>(m.rewardedHidden, this);
}

// ---------------------------------------------------------------------------------------------
// Scene start

void SDKManager::onStart() {
    if (!isAppStoreBuild) startServices();
    cacheScreen();
    if (sdkSceneType == SDKSceneType::Game) findLevelParts();
    if (sdkSceneType != SDKSceneType::Logo) return;
    // The logo scene starts the cooldown from its own time: with the default numbers the standard
    // rule then refuses for 20 seconds and the mid-level rule for 25.
    ResetInterstitialConditions();
    LoadBanner();
}

// The SDK starts once per launch; a later scene finds it running and its values read.
void SDKManager::startServices() {
    if (!publisher().initialised()) InitializePubkit();
    pacing.numbers = PacingNumbers::fromRemote(publisher());
    // The loaded event may have gone to an earlier scene's manager, so the mediation is asked
    // directly.
    isInterstitialAvailable = ads().interstitialReady();
    AbTestPort::get().AssignGroups();
}

void SDKManager::cacheScreen() {
    // The port's owner is known by its interface, so a cast across to Component reaches its
    // object. With no owner, or one that is no Component, uiManager stays as it was.
    if (auto* ui = dynamic_cast<Component*>(Port<LevelInterface>::owner()))
        uiManager = &ui->gameObject();
    if (Transform* canvas = LevelInterface::get().GameCanvas()) gameCanvas = &canvas->gameObject();
}

void SDKManager::InitializePubkit() {
    publisher().initialise();
    ads().trackNetworkState(true);
}

void SDKManager::OnPubkitReadyEvent() {
    // onStart may have read the groups and numbers before the SDK had its values, so both are
    // taken again here.
    AbTestPort::get().AssignGroups();
    pacing.numbers = PacingNumbers::fromRemote(publisher());
    LoadBanner();
    LoadInterstitial();
    isInterstitialAvailable = true;
}

void SDKManager::findLevelParts() {
    lastInterstitialTimeSinceStartup = Progress::current().lastInterstitialTime();
    snoozleCharacter = Ref<SnoozleCharacter>(scene().findFirst<SnoozleCharacter>());
    inGarden_ = garden();
    // Emptied first, so that a repeated search does not list an object twice. Of several EndLevel
    // objects the first one found is kept.
    humanInterctionObjects.clear();
    endLevelInteraction = nullptr;
    for (HumanInteractStates* h : scene().findAll<HumanInteractStates>()) {
        humanInterctionObjects.emplace_back(h);
        if (!endLevelInteraction && h->interactState == HumanInteractState::EndLevel)
            endLevelInteraction = Ref<HumanInteractStates>(h);
    }
}

bool SDKManager::gameScene() const {
    return sdkSceneType == SDKSceneType::Game;
}

bool SDKManager::garden() const {
    const SceneSystem* system = scene().findFirst<SceneSystem>();
    return system && system->sceneTypes == SceneTypes::Garden;
}

// ---------------------------------------------------------------------------------------------
// Each frame

void SDKManager::onFrame() {
    // Whatever the level set meanwhile (the hand-over sets normal time), an ad keeps time still.
    if (adOnScreen()) Time::setTimeScale(0);
    if (!gameScene()) return;
    MidLevelInterstitialCheck();
    CheckNoTouchInterstitial();
    // The engine is asked for the system first, so that current() is not called in a run without
    // input.
    if (Engine::current().system<InputSystem>() && InputSystem::current().keys().pressed("C"))
        CrossPromo(true);
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void SDKManager::LoadInterstitial() {
    // Stays false until the loaded event comes, so no mid-level countdown can begin for an ad that
    // is still loading.
    canShowMidLevelInterstitial = false;
    if (!isAppStoreBuild) ads().loadInterstitial();
}

void SDKManager::ShowInterstitialAd() {
    ads().showInterstitial();
}

void SDKManager::ResetInterstitialConditions() {
    lastInterstitialTimeSinceStartup = float(now());
    Progress::current().setLastInterstitialTime(lastInterstitialTimeSinceStartup);
}

bool SDKManager::CanShowInterstitialByTimerAndMinLevelCount() {
    // The field is only a copy; the rule must judge by the time in Progress, which an earlier
    // scene's manager may have written.
    lastInterstitialTimeSinceStartup = Progress::current().lastInterstitialTime();
    return pacing.standardAllows(now(), lastInterstitialTimeSinceStartup,
                                 Progress::current().level(), isAppStoreBuild,
                                 AbTestPort::get().minLevelForEarlyInterstitial());
}

// The rule does not ask whether one is loaded: with none, the show fails and the failure
// handler lets the level go on.
bool SDKManager::SDKShowInterstitial() {
    if (!CanShowInterstitialByTimerAndMinLevelCount()) return false;
    ShowInterstitialAd();
    return true;
}

void SDKManager::onInterstitialLoaded() {
    canShowMidLevelInterstitial = isInterstitialAvailable = true;
}

void SDKManager::onInterstitialLoadFailed(std::string) {
    canShowMidLevelInterstitial = isInterstitialAvailable = false;
}

// Control stays taken from a mid-level ad's start until it closes: a tap on the ad is no grab.
void SDKManager::onInterstitialDisplayed() {
    // The cooldown restarts when the ad appears and again when it closes. With a cooldown of 20
    // and an ad on screen from 100 to 130, the standard rule's cooldown is over at 150.
    ResetInterstitialConditions();
    adOpened("interstitial");
}

// The level is told last: by then time runs again and control is back with the player, so whatever
// AfterInterstitial starts finds normal play.
void SDKManager::onInterstitialHidden() {
    OnInterstitialShown.raise();
    LoadInterstitial();
    ResetInterstitialConditions();
    adClosed("interstitial");
    if (isInMidLevelAd) giveControlBack();
    LevelInterface::get().AfterInterstitial();
}

// A mid-level show that fails is not tried again this level: its loaded ad would fail again
// and again, each time after a countdown the player sits through.
void SDKManager::onInterstitialDisplayFailed(std::string reason) {
    EventTrace::post("SDKManager.interstitial failed " + reason);
    if (isInMidLevelAd) {
        giveControlBack();
        canShowMidLevelInterstitial = false;
    }
    // Called after a failure as well as after a close, so a level waiting for the ad goes on
    // either way. The cooldown is not restarted here.
    LevelInterface::get().AfterInterstitial();
}

void SDKManager::giveControlBack() {
    isInMidLevelAd = false;
    if (auto* control = scene().findFirst<PlayerController>()) control->CharacterRecover(false);
}

// Scripts and a verbose run follow the ads by these events.
bool SDKManager::adOnScreen() {
    // The mark is static and outlives the scene. Comparing it with the current mediation discards
    // a mark left by a replaced one, whose closing event would not arrive.
    return adOnScreen_ && adOnScreen_ == &ads();
}

void SDKManager::adOpened(std::string_view what) {
    EventTrace::post("SDKManager." + std::string(what) + " shown");
    adOnScreen_ = &ads();
    Time::setTimeScale(0);
}

void SDKManager::adClosed(std::string_view what) {
    EventTrace::post("SDKManager." + std::string(what) + " closed");
    // Cleared along with the time scale; if the mark stayed, the next onFrame would stop time
    // again.
    adOnScreen_ = nullptr;
    Time::setTimeScale(1);
}

// ---------------------------------------------------------------------------------------------
// Mid-level and no-touch interstitials

void SDKManager::SetMidLevelTriggerPosition() {
    // Set before the early return, so play time is counted even in a level without a character or
    // an end interaction.
    playStartTime = now();
    if (!endLevelInteraction || !snoozleCharacter) return;
    const Vec3 from = snoozleCharacter->transform().position();
    midLevelLastPoint = endLevelInteraction->transform().position();
    const Vec3 toEnd = midLevelLastPoint - from;
    const float length = glm::length(toEnd);
    // Guards the division when the character stands exactly on the end. With the character at 0,
    // the end 20 away and a start distance of 5, the first point lies 5 along the line; at length
    // 0 it is the character's own position.
    const Vec3 direction = length > 0 ? toEnd / length : Vec3(0);
    midLevelFirstPoint = from + direction * midLevelDistanceFromLevelStart;
}

bool SDKManager::ReadyForMidLevelByLevelEndDistance() {
    // Without a character the last distance is kept. It begins at 0, which is not above the
    // default limit of 5.
    if (snoozleCharacter)
        distanceToLastPoint = distance(snoozleCharacter->transform().position(), midLevelLastPoint);
    return !earlyInterstitial() || distanceToLastPoint > midLevelDistanceFromLevelEnd;
}

bool SDKManager::ReadyForMidLevelByStartTimer() const {
    return !earlyInterstitial() || now() - playStartTime >= pacing.numbers.midLevelPlaySeconds;
}

bool SDKManager::CanShowMidLevelInterstitial() {
    lastInterstitialTimeSinceStartup = Progress::current().lastInterstitialTime();
    // Called for the distance it stores, not for its answer; the pacing rule makes the comparison
    // itself. It must run before the state below is filled.
    ReadyForMidLevelByLevelEndDistance();
    // Filled by position, so the order must match MidLevelState: two swapped flags or distances
    // would still compile.
    MidLevelState s{canShowMidLevelInterstitial,  inGameplayState, garden(), distanceToLastPoint,
                    midLevelDistanceFromLevelEnd, playStartTime};
    return pacing.midLevelAllows(now(), lastInterstitialTimeSinceStartup,
                                 Progress::current().level(), s, earlyInterstitial());
}

void SDKManager::MidLevelInterstitialCheck() {
    // The rule goes on holding while the count runs, so without this flag each frame would start
    // another countdown.
    if (midLevelCountdown_ || !CanShowMidLevelInterstitial()) return;
    midLevelCountdown_ = true;
    startRoutine(WaitAndShowMidLevelInterstitial(this));
}

// The waits are scaled: the count stops while time does.
Routine SDKManager::WaitAndShowMidLevelInterstitial(SDKManager* self) {
    self->OnInterstitialReady.raise(self->_timeBeforeAdStart);
    // With the default 3, the ticks 3, 2 and 1 are raised after one, two and three scaled seconds,
    // and the ad is requested a frame later. A start of 0 or less skips the loop.
    for (int remaining = self->_timeBeforeAdStart; remaining > 0; --remaining) {
        co_await WaitSeconds{1};
        self->InterstitialStartsIn.raise(remaining);
    }
    co_await NextFrame{};
    // Set before the request, so that the closed and failed handlers know this ad took control and
    // must give it back.
    self->isInMidLevelAd = true;
    self->ShowInterstitialAd();
    if (auto* control = self->scene().findFirst<PlayerController>())
        control->CharacterRecover(true);
    self->midLevelCountdown_ = false;
}

bool SDKManager::CanShowNoTouchInterstitial() {
    // Also filled by position, here with three flags in a row, so their order must follow
    // NoTouchState.
    NoTouchState s{gamePlayStarTime, hasCinematicFinished, inGameplayState,
                   LevelInterface::get().GameFinished()};
    return InterstitialPacing::noTouchAllows(now(), s,
                                             AbTestPort::get().mindurationForNoTouchInterstitial());
}

// The standard rule is not asked: a player who never touches gets one even right after another.
void SDKManager::CheckNoTouchInterstitial() {
    if (!CanShowNoTouchInterstitial()) return;
    // Restarts the wait before the request; otherwise the rule would still hold on the next frame
    // and ask again. With a wait of 30 and a show at 50, the next can come at 80.
    gamePlayStarTime = now();
    ShowInterstitialAd();
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

bool SDKManager::IsRewardedVideoAvailable() {
    return !isAppStoreBuild && ads().rewardedAvailable();
}

void SDKManager::ShowRewardedVideo(std::string_view placement) {
    if (!isAppStoreBuild) ads().showRewarded(std::string(placement));
}

void SDKManager::onRewardedDisplayed(std::string) {
    adOpened("rewarded");
}

void SDKManager::onRewardReceived(std::string placement) {
    // The cooldown restarts even when the placement is empty and nothing is granted. The reward is
    // given here and not on closing, so a video that closes without this event brings none.
    ResetInterstitialConditions();
    if (!placement.empty()) StorePort::get().RewardPlacement(placement);
}

void SDKManager::onRewardedHidden(std::string) {
    // Restarted again on closing, so time spent on the video's screen does not use up the
    // cooldown.
    ResetInterstitialConditions();
    adClosed("rewarded");
}

// ---------------------------------------------------------------------------------------------
// Banner, analytics, review, publisher extras

void SDKManager::LoadBanner() {
    if (!isAppStoreBuild) ads().loadBanner(BannerPosition::Bottom);
}

void SDKManager::SDKLevelStarted() {
    const Progress progress = Progress::current();
    currentLevel = progress.level();
    // currentLevel is updated in both cases; only the report is held back when Progress says the
    // start came from the garden.
    if (!progress.fromGarden()) publisher().levelStarted(currentLevel);
}

void SDKManager::SDKLevelCompleted() {
    currentLevel = Progress::current().level();
    publisher().levelCompleted(currentLevel, [] {});
}

void SDKManager::SDKinAppReview() {
    ServicesSystem::current().review().requestAndLaunch();
}

void SDKManager::ShowPrivacyPolicy() {
    publisher().openPrivacyPage();
}

void SDKManager::CrossPromo(bool show) {
    if (show)
        publisher().showCrossPromo();
    else
        publisher().hideCrossPromo();
}

int SDKManager::CoinIncreaseMultiplier() {
    // Asked at each call, so a remote value that arrives later counts from the next call on; 2 is
    // the fallback.
    return publisher().remoteInt("RewardedCoinMultiplier", 2);
}

int SDKManager::FreeCoinStoreAmount() {
    return publisher().remoteInt("FreeCoinStoreAmount", 100);
}

}  // namespace snoozle
