#include "monetization/ABTestManager.hpp"

#include "character/CharacterPaths.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/Progress.hpp"
#include "core/Traced.hpp"
#include "core/ports/LevelInterface.hpp"
#include "platform/anim/AnimationAssets.hpp"
#include "platform/anim/AnimationError.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle {
namespace {

using It = AbIteration;

// The group every iteration is set to when the manager is created, by iteration; the
// assignment puts One and Two back there while their test is closed.
constexpr int kFixedGroups[ABTestGroups::kIterationCount] = {0, 0, 3, 0, 0, 0, 2};

int fixedGroup(It it) {
    return kFixedGroups[int(it)];
}

// The iteration each tab of the test panel cycles.
constexpr It kTabIterations[ABTestDebugPanel::kTabs] = {It::One, It::Two, It::Five,
                                                        It::InterstitialOps};

}  // namespace

SNOOZLE_REGISTER(ABTestManager);

void ABTestManager::describe(TypeBuilder<ABTestManager>& b) {
    using C = ABTestManager;
    b.field("abTest1Debug", &C::abTest1Debug)
        .field("abTest1Open", &C::abTest1Open)
        .field("abTest2Debug", &C::abTest2Debug)
        .field("abTest2Open", &C::abTest2Open)
        .field("abTest5Open", &C::abTest5Open)
        .field("abTest5Debug", &C::abTest5Debug)
        .field("abTestInterstitialOps", &C::abTestInterstitialOps)
        .field("abTestInterstitialOpsDebug", &C::abTestInterstitialOpsDebug)
        .field("abTestNoTouchInterstitial", &C::abTestNoTouchInterstitial)
        .field("abTestNoTouchInterstitialDebug", &C::abTestNoTouchInterstitialDebug)
        .field("midLevelAdDebug", &C::midLevelAdDebug)
        .field("midLevelAdOpen", &C::midLevelAdOpen)
        .field("appStoreBuild", &C::appStoreBuild)
        .field("fallAnimClip", &C::fallAnimClip)
        .method("SetControlGroupIterationOne", &C::SetControlGroupIterationOne)
        .method("SetControlGroupIterationTwo", &C::SetControlGroupIterationTwo)
        .method("SetControlGroupIterationThree", &C::SetControlGroupIterationThree)
        .method("SetControlGroupIterationFour", &C::SetControlGroupIterationFour)
        .method("SetControlGroupIterationFive", &C::SetControlGroupIterationFive)
        .method("SetControlControlGroup_InterstitalOps", &C::SetControlControlGroup_InterstitalOps)
        .method("SetControlControlGroup_NoTouchInterstitial",
                &C::SetControlControlGroup_NoTouchInterstitial)
        .method("ChangeControlGroupOne", &C::ChangeControlGroupOne)
        .method("ChangeControlGroupTwo", &C::ChangeControlGroupTwo)
        .method("ChangeControlGroupFive", &C::ChangeControlGroupFive)
        .method("ChangeControlGroupInterstitialOps", &C::ChangeControlGroupInterstitialOps)
        .method("AssignGroups", &C::AssignGroups);
}

// Runs before every start callback of the scene, so the character and the level order start
// with their flags.
void ABTestManager::onCreate() {
    // The game writes no diagnostics; a --verbose run asked for them and keeps them.
    if (!TracedWrites::enabled()) Log::setEnabled(false);
    claimInstance(this);
    Port<AbTestPort>::claim(*this, *this);
    for (int i = 0; i < ABTestGroups::kIterationCount; ++i)
        SetupABTestVariables(It(i));
    setFixedGroups();
    if (appStoreBuild) SetGroup(It::Four, 0);
    flags.showInterstitialBeforeWinScreen = true;
}

// The panel is set up while the first test's debug switch still has its scene value: that
// switch is what shows the first parent, and it is cleared right after.
void ABTestManager::onStart() {
    if (abTest5Debug || abTestInterstitialOpsDebug) DebugButtonsSetup();
    // The debug switches of One to Four stay on for the whole scene: the SDK's assignment
    // when it reports ready comes after this start, and a switch cleared here let it put the
    // tester's choice back to the fixed groups.
    replaceRecoveryClips();
    debugPanel.setupTabOpen = false;
}

void ABTestManager::onFrame() {
    if (!debugPanel.bound()) return;
    const InputSystem* input = Engine::current().system<InputSystem>();
    if (input && input->keys().pressed("K")) debugPanel.toggleLastTabs();
}

void ABTestManager::SetGroup(AbIteration iteration, int group) {
    Progress::current().setControlGroup(ABTestGroups::key(iteration), group);
    SetupABTestVariables(iteration);
    if (ABTestGroups::pushed(iteration)) ApplyAbValuesToGame();
}

int ABTestManager::CurrentGroup(AbIteration iteration) const {
    return Progress::current().controlGroup(ABTestGroups::key(iteration));
}

void ABTestManager::SetupABTestVariables(AbIteration iteration) {
    ABTestGroups::apply(iteration, CurrentGroup(iteration), flags, rules);
}

void ABTestManager::ApplyAbValuesToGame() {
    if (auto* character = scene().findFirst<SnoozleCharacter>(true)) character->SetABTestValues();
    if (auto* order = scene().findFirst<LevelLayoutManager>(true))
        order->SetABTestValues({flags.specialLevelTutorialsOpen, flags.newSpecialLevelLayout,
                                flags.necessaryTextsOnly, flags.levelReordering01});
}

void ABTestManager::ChangeControlGroup(AbIteration iteration) {
    SetGroup(iteration, (CurrentGroup(iteration) + 1) % ABTestGroups::groupCount(iteration));
    SetControlGroupsTab();
}

void ABTestManager::DebugButtonsSetup() {
    Transform* canvas = LevelInterface::get().GameCanvas();
    if (!canvas) return;  // a scene without the game canvas has no panel
    if (const std::string missing = debugPanel.find(*canvas); !missing.empty()) {
        Log::problem("ABTestManager: the game canvas has no test panel part at " + missing);
        return;
    }
    // The second parent holds iteration Five's tab as well as the interstitial one.
    debugPanel.showParents(abTest1Debug, abTest5Debug || abTestInterstitialOpsDebug);
    Ref<ABTestManager> self(this);
    debugPanel.hiddenButon1->onClick().addListener([self] {
        if (self) self->debugPanel.toggleFirstTabs();
    });
    debugPanel.hiddenButon2->onClick().addListener([self] {
        if (self) self->debugPanel.toggleLastTabs();
    });
    for (int tab = 0; tab < ABTestDebugPanel::kTabs; ++tab)
        debugPanel.changeButtonOf(tab)->onClick().addListener([self, tab] {
            if (self) self->ChangeControlGroup(kTabIterations[tab]);
        });
    SetControlGroupsTab();
}

void ABTestManager::SetControlGroupsTab() {
    for (int tab = 0; tab < ABTestDebugPanel::kTabs; ++tab)
        debugPanel.showGroup(tab, CurrentGroup(kTabIterations[tab]));
}

void ABTestManager::AssignGroups() {
    const auto keep = [this](It it) { SetGroup(it, CurrentGroup(it)); };
    for (It it : {It::One, It::Two})
        abTest1Debug ? keep(it) : SetGroup(it, fixedGroup(it));
    if (abTest2Debug) {
        keep(It::Three);
        keep(It::Four);
    } else if (abTest2Open) {
        SetGroup(It::Three, 3);
        SetGroup(It::Four, 0);
    } else {
        SetGroup(It::One, fixedGroup(It::One));
        SetGroup(It::Two, fixedGroup(It::Two));
    }
    assignIterationFive();
    SetGroup(It::InterstitialOps, 0);
    assignFromRemote(It::NoTouchInterstitial, kRemoteNoTouch, abTestNoTouchInterstitialDebug,
                     abTestNoTouchInterstitial);
}

bool ABTestManager::improvedControlls(bool) {
    return flags.improvedControlls;
}

float ABTestManager::mindurationForNoTouchInterstitial() {
    return rules.showNoTouchInterstitial ? rules.mindurationForNoTouchInterstitial : 0;
}

int ABTestManager::minLevelForEarlyInterstitial() {
    return abTestInterstitialOps ? rules.minLevelForEarlyInterstitial : 0;
}

// A debug switch keeps the group the test panel stored, even against the fixed values.
bool ABTestManager::debugHeld(AbIteration iteration) const {
    switch (iteration) {
        case It::One:
        case It::Two:
            return abTest1Debug;
        case It::Three:
        case It::Four:
            return abTest2Debug;
        case It::Five:
            return abTest5Debug;
        case It::InterstitialOps:
            return abTestInterstitialOpsDebug;
        case It::NoTouchInterstitial:
            return abTestNoTouchInterstitialDebug;
    }
    return false;
}

void ABTestManager::setFixedGroups() {
    for (int i = 0; i < ABTestGroups::kIterationCount; ++i)
        SetGroup(It(i), debugHeld(It(i)) ? CurrentGroup(It(i)) : fixedGroup(It(i)));
}

// The debug choice first; with the test open, the remote group, or the stored one when the
// remote value is 0 (unset, or the SDK not ready yet); with the test closed, group 0.
void ABTestManager::assignFromRemote(AbIteration iteration, const char* remoteKey, bool debug,
                                     bool open) {
    const int remote = remoteInt(remoteKey);
    const int stored = CurrentGroup(iteration);
    SetGroup(iteration, debug ? stored : open ? (remote != 0 ? remote : stored) : 0);
}

// The level-order test: a remote group (not 0) while the test is open wins, so the publisher's
// configuration reaches every player; otherwise the debug choice or the stored group while the
// test is open or under debug, else the fixed group.
void ABTestManager::assignIterationFive() {
    const int remote = abTest5Open ? remoteInt(kRemoteIterationFive) : 0;
    if (remote != 0)
        SetGroup(It::Five, remote);
    else
        SetGroup(It::Five,
                 abTest5Debug || abTest5Open ? CurrentGroup(It::Five) : fixedGroup(It::Five));
}

void ABTestManager::replaceRecoveryClips() {
    auto* character = scene().findFirst<SnoozleCharacter>(true);
    if (!character || fallAnimClip.empty()) return;
    Transform* rig = ChildPath::find(character->transform(), CharacterPaths::kRig);
    Animator* animator = rig ? rig->gameObject().getComponent<Animator>() : nullptr;
    if (!animator) return;
    snoozleAnimator = Ref<Animator>(animator);
    try {
        auto clip = AnimationAssets::clip(buildAssetsFolder() / fallAnimClip.path);
        animator->setOverride("Toparlanma", clip);
        animator->setOverride("DrunkIdle", clip);
    } catch (const AnimationError& e) {
        Log::problem(std::string("ABTestManager fallAnimClip: ") + e.what());
    }
}

int ABTestManager::remoteInt(const char* key) {
    auto* services = Engine::current().system<ServicesSystem>();
    return services ? services->publisher().remoteInt(key, 0) : 0;
}

}  // namespace snoozle
