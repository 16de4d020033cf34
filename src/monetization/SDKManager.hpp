#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/SdkPort.hpp"
#include "monetization/InterstitialPacing.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class AdMediation;
class GameObject;
class HumanInteractStates;
class PublisherSdk;
class SnoozleCharacter;

/// Where an advertising manager lives; None takes it from the scene's SceneSystem.
enum class SDKSceneType { None = 0, Logo = 1, Game = 2 };

/// The game's one contact with the publisher SDK and the ad mediation (docs/ads.md): starts
/// them once per launch, shows interstitials under the pacing rules (standard, mid-level,
/// no-touch), shows rewarded videos under placement names and hands their rewards to the
/// store, keeps the bottom banner, reports level starts and completions, asks for the in-app
/// review, and runs the A/B group assignment. Claims SdkPort; time stops while an ad shows.
class SDKManager : public Component, public ManagerSingleton<SDKManager>, public SdkPort {
    SNOOZLE_COMPONENT(SDKManager, Component)
  public:
    SDKSceneType sdkSceneType = SDKSceneType::None;
    int currentLevel = 0;
    float lastInterstitialTimeSinceStartup = 0;
    bool canShowMidLevelInterstitial = false;
    Ref<GameObject> uiManager, gameCanvas;
    Ref<SnoozleCharacter> snoozleCharacter;
    Vec3 midLevelLastPoint{0}, midLevelFirstPoint{0};
    std::vector<Ref<HumanInteractStates>> humanInterctionObjects;
    Ref<HumanInteractStates> endLevelInteraction;
    float midLevelDistanceFromLevelEnd = 5, midLevelDistanceFromLevelStart = 5;
    double playStartTime = 0;
    /// A mid-level countdown tick (whole seconds left).
    Event<int> InterstitialStartsIn;
    /// A mid-level countdown begins (its length in seconds).
    Event<int> OnInterstitialReady;
    /// An interstitial closed.
    Event<> OnInterstitialShown;
    int _timeBeforeAdStart = 3;
    float distanceToLastPoint = 0;
    bool isInMidLevelAd = false;
    /// The rules and their numbers (remote values once the SDK is ready).
    InterstitialPacing pacing;

    /// Scene fields and the operations callable by name.
    static void describe(TypeBuilder<SDKManager>& b);
    /// Claims the instance and the port.
    void onCreate() override;
    /// Subscribes the SDK and mediation events (an ad closing across a scene load reaches the
    /// new scene's manager).
    void onEnable() override;
    /// Starts the services, assigns the A/B groups, finds the level's parts.
    void onStart() override;
    /// The mid-level and no-touch checks in a game scene; time held still under an ad.
    void onFrame() override;
    void onDisable() override;

    /// Starts the publisher SDK and tells the mediation to follow the network state.
    void InitializePubkit();
    /// The publisher SDK is ready: groups again, banner, an interstitial loading.
    void OnPubkitReadyEvent();
    /// Asks the mediation for an interstitial.
    void LoadInterstitial() override;
    /// Shows the loaded interstitial, whatever the rules say.
    void ShowInterstitialAd();
    bool CanShowInterstitialByTimerAndMinLevelCount() override;
    /// Shows an interstitial when the standard rule allows; answers whether it asked for one.
    bool SDKShowInterstitial() override;
    /// The ad cooldown counts from now.
    void ResetInterstitialConditions();

    bool CanShowMidLevelInterstitial();
    bool ReadyForMidLevelByStartTimer() const;
    bool ReadyForMidLevelByLevelEndDistance();
    /// At the first grab: the mid-level points and the play start.
    void SetMidLevelTriggerPosition() override;
    /// Starts the mid-level countdown when its rule holds.
    void MidLevelInterstitialCheck();
    bool CanShowNoTouchInterstitial();
    /// Shows the no-touch interstitial when its rule holds.
    void CheckNoTouchInterstitial();

    void ShowRewardedVideo(std::string_view placement) override;
    bool IsRewardedVideoAvailable() override;
    /// The adaptive banner at the bottom of the screen.
    void LoadBanner();
    void SDKLevelStarted() override;
    void SDKLevelCompleted() override;
    void SDKinAppReview() override;
    void ShowPrivacyPolicy() override;
    void CrossPromo(bool show) override;
    int CoinIncreaseMultiplier() override;
    int FreeCoinStoreAmount() override;

    /// Whether an interstitial or rewarded video of the current mediation is on screen (across
    /// scene loads; a replaced mediation took its ad and its events with it).
    static bool adOnScreen();

  private:
    static Routine WaitAndShowMidLevelInterstitial(SDKManager* self);
    static PublisherSdk& publisher();
    static AdMediation& ads();
    bool gameScene() const;
    bool garden() const;
    void startServices();
    void cacheScreen();
    void findLevelParts();
    void subscribe();
    void giveControlBack();
    void adOpened(std::string_view what);
    void adClosed(std::string_view what);

    void onInterstitialLoaded();
    void onInterstitialLoadFailed(std::string reason);
    void onInterstitialDisplayed();
    void onInterstitialDisplayFailed(std::string reason);
    void onInterstitialHidden();
    void onRewardedDisplayed(std::string placement);
    void onRewardReceived(std::string placement);
    void onRewardedHidden(std::string placement);

    /// The mediation whose ad is on screen, or none.
    static inline const AdMediation* adOnScreen_ = nullptr;
    bool midLevelCountdown_ = false;
    bool inGarden_ = false;
    Subscriptions subscriptions_;
};

}  // namespace snoozle
