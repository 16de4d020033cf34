#pragma once
#include "core/ports/Port.hpp"

namespace snoozle {

/// The A/B switches the game reads.
struct ABTestFlags {
    bool skipRewarded = false, centerDraggedLimbs = false, ragdollPassOut = false;
    bool outlinePulsate = false, greenSpherePulsate = false, specialLevelTutorialsOpen = false;
    bool easierToReadText = false, voiceOverAudio = false, increaseSpeedDuringLevel = false;
    bool grabObjectsBeforCharacter = false, improvedControlls = false;
    bool showInterstitialBeforeWinScreen = false;
};

/// The A/B manager (ABTestManager). The null service answers every switch at its default (the
/// flags field, which tests may set), and improvedControlls with the scene's own value; the
/// manager claims the slot once it exists (docs/seams.md).
class AbTestPort {
  public:
    virtual ~AbTestPort() = default;
    /// The service in charge, or the null one.
    static AbTestPort& get() { return Port<AbTestPort>::get(); }

    /// The current switches.
    ABTestFlags flags;

    /// ABTestManager.minLevelForEarlyInterstitial while its abTestInterstitialOps test runs: no
    /// standard interstitial below that level; 0 (the null service) sets no minimum.
    virtual int minLevelForEarlyInterstitial();

    /// ABTestManager.improvedControlls as read at the level start; the null service keeps the
    /// scene's value.
    virtual bool improvedControlls(bool sceneValue);
    /// ABTestManager.AssignGroups: the group assignment the advertising manager runs at scene
    /// start and again when the publisher's SDK reports ready.
    virtual void AssignGroups();
    /// ABTestManager.mindurationForNoTouchInterstitial: the seconds without a touch after
    /// which the no-touch interstitial may show; 0 while that rule is off (the null service).
    virtual float mindurationForNoTouchInterstitial();
};

}  // namespace snoozle
