#pragma once
#include "core/ports/AbTestPort.hpp"
#include "monetization/ABTestDebugPanel.hpp"
#include "monetization/ABTestGroups.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

class Animator;

/// Turns the test iterations' stored groups into the game's feature flags (the port's flags
/// and the interstitial rules) and pushes them at once into the scene's character and level
/// order. Groups come from fixed values when the manager is created, from the assignment the
/// advertising manager runs at scene start and when the publisher's SDK is ready (fixed
/// values, the debug choice, remote values), and from the hidden test panel. See
/// docs/ab-tests.md.
class ABTestManager : public Component, public ManagerSingleton<ABTestManager>, public AbTestPort {
    SNOOZLE_COMPONENT(ABTestManager, Component)
  public:
    /// The remote values the assignment reads.
    static constexpr const char* kRemoteNoTouch = "NoTouchInterstitials";
    static constexpr const char* kRemoteIterationFive = "CurrentControlGroupIterationFive";

    // Test switches (scene): an open switch runs the test; a debug switch keeps the group
    // the test panel stored.
    bool abTest1Debug = false, abTest1Open = false, abTest2Debug = false, abTest2Open = false;
    bool abTest5Open = false, abTest5Debug = false;
    bool abTestInterstitialOps = false, abTestInterstitialOpsDebug = false;
    bool abTestNoTouchInterstitial = false, abTestNoTouchInterstitialDebug = false;
    bool midLevelAdDebug = false, midLevelAdOpen = false;
    /// A build without the publisher's SDK (scene).
    bool appStoreBuild = false;
    /// The interstitial iterations' values (computed).
    AbInterstitialRules rules;
    /// Replaces the character's recovery clips ("Toparlanma", "DrunkIdle") when set.
    AssetRef fallAnimClip{AssetKind::Any};
    Ref<Animator> snoozleAnimator;
    ABTestDebugPanel debugPanel;

    /// Scene fields and the operations scripts and buttons call by name.
    static void describe(TypeBuilder<ABTestManager>& b);
    void onCreate() override;
    void onStart() override;
    /// The K key toggles the panel's last tabs.
    void onFrame() override;

    /// Stores an iteration's group, recomputes its flags and pushes them.
    void SetGroup(AbIteration iteration, int group);
    /// An iteration's stored group.
    int CurrentGroup(AbIteration iteration) const;
    /// Recomputes an iteration's flags from its stored group (a group outside the table
    /// leaves them as they are).
    void SetupABTestVariables(AbIteration iteration);
    /// Copies the flags into the scene's character and level order.
    void ApplyAbValuesToGame();
    /// The debug cycle: the next group, back to 0 after the last; the panel's marks follow.
    void ChangeControlGroup(AbIteration iteration);

    void SetControlGroupIterationOne(int g) { SetGroup(AbIteration::One, g); }
    void SetControlGroupIterationTwo(int g) { SetGroup(AbIteration::Two, g); }
    void SetControlGroupIterationThree(int g) { SetGroup(AbIteration::Three, g); }
    void SetControlGroupIterationFour(int g) { SetGroup(AbIteration::Four, g); }
    void SetControlGroupIterationFive(int g) { SetGroup(AbIteration::Five, g); }
    void SetControlControlGroup_InterstitalOps(int g) { SetGroup(AbIteration::InterstitialOps, g); }
    void SetControlControlGroup_NoTouchInterstitial(int g) {
        SetGroup(AbIteration::NoTouchInterstitial, g);
    }
    int CurrentControlGroupIterationOne() { return CurrentGroup(AbIteration::One); }
    int CurrentControlGroupIterationTwo() { return CurrentGroup(AbIteration::Two); }
    int CurrentControlGroupIterationThree() { return CurrentGroup(AbIteration::Three); }
    int CurrentControlGroupIterationFour() { return CurrentGroup(AbIteration::Four); }
    int CurrentControlGroupIterationFive() { return CurrentGroup(AbIteration::Five); }
    int CurrentControlGroup_InterstitalOps() { return CurrentGroup(AbIteration::InterstitialOps); }
    int CurrentControlGroup_NoTouchInterstitial() {
        return CurrentGroup(AbIteration::NoTouchInterstitial);
    }
    void ChangeControlGroupOne() { ChangeControlGroup(AbIteration::One); }
    void ChangeControlGroupTwo() { ChangeControlGroup(AbIteration::Two); }
    void ChangeControlGroupFive() { ChangeControlGroup(AbIteration::Five); }
    void ChangeControlGroupInterstitialOps() { ChangeControlGroup(AbIteration::InterstitialOps); }

    /// Finds the panel on the game canvas and binds its buttons (the panel's set-up).
    void DebugButtonsSetup();
    /// Shows every tab's current group on its marks.
    void SetControlGroupsTab();

    /// The group assignment (run by the advertising manager at scene start and when the
    /// publisher's SDK is ready).
    void AssignGroups() override;
    /// The character's improved controls as the iteration Five group sets them.
    bool improvedControlls(bool sceneValue) override;
    /// The no-touch rule's seconds; 0 while it is off.
    float mindurationForNoTouchInterstitial() override;
    /// The standard interstitial's lowest level while the interstitial test runs; 0 otherwise.
    int minLevelForEarlyInterstitial() override;

  private:
    bool debugHeld(AbIteration iteration) const;
    void setFixedGroups();
    void assignFromRemote(AbIteration iteration, const char* remoteKey, bool debug, bool open);
    void assignIterationFive();
    void replaceRecoveryClips();
    static int remoteInt(const char* key);
};

}  // namespace snoozle
