#pragma once
namespace snoozle {

class PublisherSdk;

/// The numbers the interstitial rules count with; each may be changed by a remote value of the
/// publisher SDK (docs/ads.md lists the keys).
struct PacingNumbers {
    float cooldown = 20;            ///< seconds after the last ad before a standard interstitial
    float midLevelCooldown = 25;    ///< the same for a mid-level interstitial
    int midLevelMinLevel = 5;       ///< the first level that may get a mid-level interstitial
    float midLevelPlaySeconds = 2;  ///< play after the first grab before an early-test mid-level

    /// The defaults above, replaced by the SDK's remote values where it has them.
    static PacingNumbers fromRemote(const PublisherSdk& sdk);
};

/// What the mid-level rule looks at, besides the clock and the level.
struct MidLevelState {
    bool interstitialLoaded = false;  ///< canShowMidLevelInterstitial
    bool inGameplay = false;
    bool garden = false;
    float distanceToLastPoint = 0;
    float distanceFromLevelEnd = 0;  ///< midLevelDistanceFromLevelEnd
    double playStartTime = 0;
};

/// What the no-touch rule looks at.
struct NoTouchState {
    double gamePlayStartTime = 0;
    bool cinematicFinished = false, inGameplay = false, gameFinished = false;
};

/// The interstitial pacing rules, apart from the manager that applies them. Times are real
/// seconds since start-up; lastAd is the stored time of the last interstitial or rewarded video.
class InterstitialPacing {
  public:
    PacingNumbers numbers;

    /// The standard rule: never in a store build, not within the cooldown of the last ad, and
    /// not below minLevel (the interstitial test's lowest level, 0 when it does not run).
    bool standardAllows(double now, double lastAd, int level, bool appStoreBuild,
                        int minLevel) const;
    /// The mid-level rule, tested in order: cooldown, level, a loaded ad, play under way, not
    /// the garden, far enough from the end and long enough into play (those two only while the
    /// early interstitial before the win screen is in use).
    bool midLevelAllows(double now, double lastAd, int level, const MidLevelState& s,
                        bool earlyInterstitial) const;
    /// The no-touch rule: the player has not grabbed for `seconds` since play began (or since
    /// the last no-touch ad); 0 seconds: the rule is off.
    static bool noTouchAllows(double now, const NoTouchState& s, float seconds);
};

}  // namespace snoozle
