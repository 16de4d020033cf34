/*
 * Drives the screen interface of one scene, a level or the garden, from its start through play to
 * the win or lose screen. onStart settles which kind of scene it is, finds the player and the
 * character and wires the buttons; a tap and then StartGameUI open play. EventManager's win, lose
 * and sub-level events choose the closing screens, and onFrame moves the HUD aside while a line
 * shows. Flags such as hasGameFinished, fromInterstitial and levelCountedByLoss_ carry state
 * between these steps, so the order in which they are set matters. Progress holds the level
 * number, while ads, store and tests are reached through ports.
 */
#include "ui/UIManager.hpp"

#include <charconv>

#include "character/CharacterPaths.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/EventManager.hpp"
#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/SpeechPaths.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/SdkPort.hpp"
#include "core/ports/StorePort.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/AccessorTweens.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/HudStepAside.hpp"
#include "ui/SpeechBalloon.hpp"

namespace snoozle {
namespace {

// Read afresh from Progress at each call and not cached, because LoseEventUI and ToNextLevel move
// Progress on while the scene is still up.
int currentLevel() {
    return Progress::current().level();
}

// A whole number and nothing else ("12", "-3"); anything else is no number.
bool parseLevel(std::string_view text, int& out) {
    // Parsing goes into a local, so a failed parse leaves the caller's number as it was.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must also be the end of
    // the text: "12a" stops after 2 and fails. A leading space or plus sign fails as well, and a
    // number too large for int comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// The first component of a class known only by name (a class that may not be registered).
GameObject* findByTypeName(Scene& scene, std::string_view typeName) {
    // A name with no registered type gives null here, the same answer as a registered type with no
    // component in the scene, so callers need not tell the two apart.
    const TypeInfo* type = TypeRegistry::find(typeName);
    Component* c = type ? scene.findFirst(*type) : nullptr;
    return c ? &c->gameObject() : nullptr;
}

// Shrinks to 0 over the time, then hides.
void shrinkAndHide(Transform& t, float seconds) {
    // The callback runs when the tween ends, seconds later, so it holds a Ref and tests it instead
    // of trusting the reference passed in.
    Ref<GameObject> go(t.gameObject());
    tween::scaleTo(t, 0.0f, seconds).onComplete([go] {
        if (go) go->setActive(false);
    });
}

}  // namespace

SNOOZLE_REGISTER(UIManager);

// The strings are the names the members are bound under, odd spellings such as levelProgresBar
// included, and the child requirements below name their fields by the same strings. Renaming one
// means changing it in both places. The requirements declare what a canvas should hold; the
// methods still test what they look up.
void UIManager::describe(TypeBuilder<UIManager>& b) {
    b.enumNames<SceneType>({"Normal", "Decoration"})
        .field("sceneType", &UIManager::sceneType)
        .field("snoozleCharacterCanvas", &UIManager::snoozleCharacterCanvas)
        .field("gameCanvas", &UIManager::gameCanvas)
        .field("decorationLevel", &UIManager::decorationLevel)
        .field("startButton", &UIManager::startButton)
        .field("loseGameUI", &UIManager::loseGameUI)
        .field("winGameUI", &UIManager::winGameUI)
        .field("subNextLevelGameUI", &UIManager::subNextLevelGameUI)
        .field("levelProgresBar", &UIManager::levelProgresBar)
        .field("progressTargets", &UIManager::progressTargets)
        .field("winLevelHolder", &UIManager::winLevelHolder)
        .field("cinematicSpeechBaloon", &UIManager::cinematicSpeechBaloon)
        .field("font", &UIManager::font)
        .field("levelDebugInputField", &UIManager::levelDebugInputField)
        .requiresChildrenOf("gameCanvas", {CanvasPaths::kSkinPopUp, CanvasPaths::kLevelBadge,
                                           CanvasPaths::kProgressBar, CanvasPaths::kSpeechBalloon,
                                           CanvasPaths::kOnboardingHand, CanvasPaths::kRestartPanel,
                                           CanvasPaths::kStoreCanvas, CanvasPaths::kCoinCounter,
                                           CanvasPaths::kMenuButtons, CanvasPaths::kGardenPanel})
        .requiresChildrenOf("gameCanvas",
                            {CharacterPaths::kHandCursor, CharacterPaths::kOnboardingHintHand})
        .requireChildOf("gameCanvas", CanvasPaths::kLevelText, "Text")
        .requireChildOf("gameCanvas", CanvasPaths::kSkipCinematicButton, "Button")
        .requireChildOf("gameCanvas", CanvasPaths::kWinContinueButton, "Button")
        .requireChildOf("gameCanvas", CanvasPaths::kRestartButton, "Button")
        .requireChildOf("gameCanvas", CanvasPaths::kSkipLevelButton, "Button")
        .requireChildOf("gameCanvas", CanvasPaths::kLevelGardenButton, "Button")
        .requireChildOf("winGameUI", CanvasPaths::kWinScreenPanel, "RectTransform")
        .requiresChildrenOf("snoozleCharacterCanvas",
                            {SpeechPaths::kCharacterPanel, SpeechPaths::kCharacterPanelShadow,
                             SpeechPaths::kCharacterEmoji})
        .requireChildOf("snoozleCharacterCanvas", SpeechPaths::kCharacterLine, "Text")
        .requireChildOf("cinematicSpeechBaloon", SpeechPaths::kBalloonLine, "Text")
        .method("TapToStart", &UIManager::TapToStart)
        .method("StartGameUI", &UIManager::StartGameUI)
        .method("TimeScaler", &UIManager::TimeScaler)
        .method("OpenCloseREstartButton", &UIManager::OpenCloseREstartButton)
        .method("WinGameUI", &UIManager::WinGameUI)
        .method("OpenWinLevelPopUp", &UIManager::OpenWinLevelPopUp)
        .method("CloseWinGameUI", &UIManager::CloseWinGameUI)
        .method("LoseEventUI", &UIManager::LoseEventUI)
        .method("SubNextLevelUI", &UIManager::SubNextLevelUI)
        .method("TapToContinueLevel", &UIManager::TapToContinueLevel)
        .method("TapToLevelEndActions", &UIManager::TapToLevelEndActions)
        .method("TapToRestart", &UIManager::TapToRestart)
        .method("ToNextLevel", &UIManager::ToNextLevel)
        .method("SetLevelToChange", &UIManager::SetLevelToChange)
        .method("GoToDebugLevel", &UIManager::GoToDebugLevel);
    b.field("decorButtonTransforms", &UIManager::decorButtonTransforms);
}

void UIManager::onCreate() {
    // Both claims are made at creation, ahead of onStart, and the second offers this object as the
    // LevelInterface, so callers can use it without knowing UIManager.
    claimInstance(this);
    Port<LevelInterface>::claim(*this, *this);
}

// ---------------------------------------------------------------------------------------------
// Start sequence

void UIManager::onStart() {
    // This comes first because it may change sceneType and decorationLevel, which the progress
    // target, the garden button's listener and the choice of startLevelScene below depend on.
    // RefferanceSetter likewise has to run before startLevelScene, which reads snoozleCharacter.
    recogniseGarden();
    RefferanceSetter();
    subscribe();
    if (Transform* t = canvasChild(CanvasPaths::kLevelText))
        if (auto* text = t->gameObject().getComponent<Text>())
            text->setText("LEVEL: " + std::to_string(currentLevel()));
    previousProgressDistance = 0;
    takeFirstProgressTarget();
    // The timer stays stopped until TapToStart or LetTimerCount sets this flag.
    timerCanCount = false;
    AddOnClikForRestartAndNextLevel();
    // The spawner is looked up only when one of these two classes is in the scene; elsewhere the
    // reference is left alone.
    if (findByTypeName(scene(), "Level17_CC") || findByTypeName(scene(), "IT03_Level07_CC"))
        medievalEnemySpawner = Ref<GameObject>(findByTypeName(scene(), "MedievalEnemySpawner"));
    showLevelGardenButtonByLevel();
    if (!decorationLevel) startLevelScene();
    StorePort::get().UnlockEnvironment("Garden");
    if (sceneType == SceneType::Decoration) StorePort::get().StartDecorationUI();
    if (sceneType == SceneType::Decoration) garden.start(*this);
    // The win sequence reads these three flags, so they start false: fromInterstitial left true
    // would rule out the early interstitial, and beforePreWinLevelPopUp left true would let an
    // unrelated interstitial open the win pop-up.
    fromInterstitial = beforePreWinLevelPopUp = hasGameFinished = false;
    SdkPort::get().LoadInterstitial();
}

// One canvas prefab serves the levels and the garden, so the garden is recognised by its scene
// system; there is nothing to tap to start in it.
void UIManager::recogniseGarden() {
    // Without a SceneSystem, or with one of another kind, sceneType and decorationLevel keep the
    // values they already have.
    const SceneSystem* system = scene().findFirst<SceneSystem>();
    if (!system || system->sceneTypes != SceneTypes::Garden) return;
    sceneType = SceneType::Decoration;
    decorationLevel = true;
    if (startButton) startButton->setActive(false);
}

// Every level names at least one progress target; a level without one is logged and still
// plays (only the progress bar has nothing to measure). The garden has no progress bar.
void UIManager::takeFirstProgressTarget() {
    if (progressTargets.empty()) {
        if (decorationLevel) return;
        Log::write("UIManager on '" + gameObject().name() + "' in scene '" + scene().name() +
                   "': progressTargets is empty; every level scene needs at least one");
        progressTarget = nullptr;
        return;
    }
    progressTarget = progressTargets.front();
}

void UIManager::RefferanceSetter() {
    // Either may be missing from a scene, so the references can be empty and the other methods
    // test them before use.
    playerController = Ref<PlayerController>(scene().findFirst<PlayerController>());
    snoozleCharacter = Ref<SnoozleCharacter>(scene().findFirst<SnoozleCharacter>());
    Transform* t = canvasChild(CanvasPaths::kSkipLevelButton);
    skipLevelButtonInGame = Ref<Button>(t ? t->gameObject().getComponent<Button>() : nullptr);
    // With no skip button on the canvas the reference stays empty, and the later steps that would
    // show, hide or enable it pass it by.
    if (!skipLevelButtonInGame) return;
    Button& skip = *skipLevelButtonInGame;
    skip.setInteractable(SdkPort::get().IsRewardedVideoAvailable());
    // Earlier listeners are removed so that one press asks for one rewarded video, even if this
    // setup runs again on the same button.
    skip.onClick().removeAllListeners();
    Ref<Button> ref(skip);
    skip.onClick().addListener([ref] {
        // Disabled before the video is asked for, so a second press cannot ask for another.
        // OpenCloseREstartButton(true) sets the state again from whether a video is available.
        if (ref) ref->setInteractable(false);
        SdkPort::get().ShowRewardedVideo("Skip_Ingame");
    });
}

void UIManager::onFrame() {
    if (decorationLevel) return;
    ProgressBarsUpdate();
    if (!gameCanvas) return;
    // Once the win or lose screen is up the HUD it shows (the counter) comes back.
    const bool endScreen = (winGameUI && winGameUI->activeInHierarchy()) ||
                           (loseGameUI && loseGameUI->activeInHierarchy());
    // On an end screen no panel is passed, so a character line still shrinking cannot hold the HUD
    // back. The person's balloon is still looked at by HudStepAside itself.
    const Transform* panel = !endScreen ? characterPanel() : nullptr;
    // The fade follows frame time: a frame of 0.02 s against a fade of 0.2 s is a step of 0.1, so
    // a part goes from opacity 1 to its floor of 0.15 in nine frames, the last one cut short by
    // the floor.
    HudStepAside::update(*gameCanvas, panel, Time::deltaTime());
}

void UIManager::subscribe() {
    // A second call while subscribed does nothing; otherwise one win or loss would run its handler
    // twice.
    if (!subscriptions_.empty()) return;
    subscriptions_.add<&UIManager::LoseEventUI>(EventManager::OnLose, this);
    subscriptions_.add<&UIManager::WinGameUI>(EventManager::OnWin, this);
    subscriptions_.add<&UIManager::SubNextLevelUI>(EventManager::OnSubNextLevel, this);
}

void UIManager::onDisable() {
    // The handlers are bound to this object, so they are dropped here to keep a win or loss from
    // reaching it once disabled.
    subscriptions_.dropAll();
}

void UIManager::AddOnClikForRestartAndNextLevel() {
    if (Button* restart = buttonAt(CanvasPaths::kRestartButton))
        restart->onClick().addListener([] {
            // The answer is not looked at: the loading scene is loaded whether or not an
            // interstitial was shown.
            SdkPort::get().SDKShowInterstitial();
            Engine::current().loadScene(SceneSystem::kLoadingScene);
        });
    if (Button* next = buttonAt(CanvasPaths::kWinContinueButton)) {
        Ref<UIManager> self(this);
        Ref<Button> ref(*next);
        // The button is disabled after the first press so that the level-end coin actions are not
        // run again by a second one. Both captures are Refs because the listener can outlive this
        // call by the whole level.
        next->onClick().addListener([self, ref] {
            if (self) self->TapToLevelEndActions();
            if (ref) ref->setInteractable(false);
        });
    }
    if (Button* garden = buttonAt(CanvasPaths::kLevelGardenButton)) {
        // The direction is fixed when the listener is added, so sceneType must already be settled:
        // a level's button leads to the garden, and the garden's button leads back to the current
        // level.
        const bool toGarden = sceneType == SceneType::Normal;
        garden->onClick().addListener([toGarden] {
            if (!SceneSystem::instance) return;
            if (toGarden)
                SceneSystem::instance->OpenGardenScene();
            else
                SceneSystem::instance->OpenCurrentLevel();
        });
    }
}

// The garden opens from level 5 on; before that its button stays hidden in a level.
void UIManager::showLevelGardenButtonByLevel() {
    // Level 4 gives false and level 5 gives true. In the garden the button is left as it is, since
    // there it is the way back.
    if (sceneType == SceneType::Normal)
        CanvasPaths::setActive(gameCanvas.get(), CanvasPaths::kLevelGardenButton,
                               currentLevel() > 4);
}

void UIManager::startLevelScene() {
    SdkPort::get().CrossPromo(true);
    // The balloon is made active at scale 0 up front, so that later lines can open and close it by
    // scale alone.
    if (Transform* balloon = cinematicSpeechBaloon ? &cinematicSpeechBaloon->transform() : nullptr)
        SpeechBalloon::prepare(*balloon);
    SnoozleCharacter* ch = snoozleCharacter.get();
    if (!ch) return;
    // The skip button is wired and shown only for a character whose cinematic may be skipped. It
    // is the button's parent that is switched on here, while retireSkipButton later hides the
    // button itself.
    if (ch->canSkipCinematic) {
        skipButton = Ref<Button>(buttonAt(CanvasPaths::kSkipCinematicButton));
        if (skipButton) {
            Ref<UIManager> self(this);
            skipButton->onClick().addListener([self] {
                if (self) self->TimeScaler();
            });
            if (Transform* parent = skipButton->transform().parent())
                parent->gameObject().setActive(true);
        }
    }
    if (ch->changeFont) applyChangedFont();
}

void UIManager::applyChangedFont() {
    // An empty font keeps the fonts the scene came with.
    if (font.empty()) return;
    if (snoozleCharacterCanvas)
        if (Transform* t =
                CanvasPaths::find(snoozleCharacterCanvas->transform(), SpeechPaths::kCharacterLine))
            if (auto* text = t->gameObject().getComponent<Text>()) text->setFont(font.path);
    if (!cinematicSpeechBaloon) return;
    // The balloon is covered in two passes: the first Text found in its tree, then the Text on
    // each direct child. A Text nested deeper changes only if it is that first one.
    if (auto* first = cinematicSpeechBaloon->getComponentInChildren<Text>(true))
        first->setFont(font.path);
    Transform& balloon = cinematicSpeechBaloon->transform();
    for (int i = 0; i < balloon.childCount(); ++i)
        if (auto* text = balloon.child(i).gameObject().getComponent<Text>())
            text->setFont(font.path);
}

// ---------------------------------------------------------------------------------------------
// Tap to start, start of play, cinematic skip, first grab

// While an opening cinematic plays, its hand-over gives control and shows the markers: a tap
// before that only starts the timer and clears the start area.
void UIManager::TapToStart() {
    timerCanCount = true;
    SnoozleCharacter* ch = snoozleCharacter.get();
    // Read once, before anything below acts, because it decides two things: whether the player may
    // grab yet, and whether the handle markers appear now or are left to the cinematic's
    // hand-over.
    const bool opening = ch && ch->openingPlays;
    if (playerController && !opening) playerController->canHold = true;
    if (startButton) startButton->setActive(false);
    SdkPort::get().CrossPromo(false);
    if (!ch) return;
    // For this cinematic a line may still be up at the tap, so the speech panel is closed over
    // half a second.
    if (ch->cinematics == Cinematics::Dentist && snoozleCharacterCanvas)
        if (Transform* panel = characterPanel()) tween::scaleTo(*panel, 0.0f, 0.5f);
    if (ch->playTutorial && ch->tutorialObject) ch->tutorialObject->setActive(true);
    // The markers come last so that this return skips nothing else; the tutorial object above is
    // shown even while the opening plays.
    if (opening) return;
    for (const Ref<IK_Target>& handle : ch->ikComponent)
        if (handle)
            if (Transform* marker =
                    ChildPath::find(handle->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, 0.25f, 0.5f);
}

void UIManager::StartGameUI() {
    // Looked up again in case the player was not yet in the scene when onStart searched for it.
    if (!playerController)
        playerController = Ref<PlayerController>(scene().findFirst<PlayerController>());
    // The onboarding hand is shown only when there is a player and the level is not a pose level.
    if (playerController && !playerController->poseLevel) {
        CanvasPaths::setActive(gameCanvas.get(), CanvasPaths::kOnboardingHand, true);
        onBoardingHandOpen = true;
    }
    SnoozleCharacter* ch = snoozleCharacter.get();
    if (ch && ch->canHandCircleAnim && ch->swordLevel) HandCircleAnim();
    // Undoes TimeScaler: the time scale goes from 5 back to 1 and, just below, the path multiplier
    // from 15 to 1. Without both, a skipped cinematic would leave play running fast.
    Time::setTimeScale(1);
    if (ch) ch->cinematicPathSpeedMultiplier = 1;
    if (ch && ch->canSkipCinematic) retireSkipButton();
    growHud(ch && ch->canGreenSpheresScale);
    SdkPort::get().gamePlayStarTime = Time::realtimeSinceStartup();
    SdkPort::get().hasCinematicFinished = true;
}

// The progress bar and the level label grow in; the badge bounces in a moment later.
void UIManager::growHud(bool pulseSpheres) {
    if (levelProgresBar) tween::scaleTo(levelProgresBar->transform(), 1.0f, 1);
    // The spheres start from the label's completion, one second in, and a Ref is captured because
    // this object may be gone by then. The badge below also waits one second and is full size at
    // 1.5 s.
    if (Transform* label = canvasChild(CanvasPaths::kLevelLabel))
        tween::scaleTo(*label, 1.0f, 1).onComplete([self = Ref<UIManager>(this), pulseSpheres] {
            if (pulseSpheres && self) self->GreenSpheresScale();
        });
    if (Transform* badge = canvasChild(CanvasPaths::kLevelBadge))
        tween::scaleTo(*badge, 1.0f, 0.5f).setDelay(1).setEase(Ease::OutBounce);
}

void UIManager::retireSkipButton() {
    if (!skipButton) return;
    // Disabled at once, because the button stays visible for the half second it takes to shrink
    // and could otherwise be pressed again.
    skipButton->setInteractable(false);
    shrinkAndHide(skipButton->transform(), 0.5f);
}

void UIManager::TimeScaler() {
    // Speeds the cinematic up instead of cutting it, so its steps still run in order; StartGameUI
    // puts both speeds back.
    if (snoozleCharacter) snoozleCharacter->cinematicPathSpeedMultiplier = 15;
    Time::setTimeScale(5);
    retireSkipButton();
}

void UIManager::OpenCloseREstartButton(bool open) {
    Transform* group = canvasChild(CanvasPaths::kRestartGroup);
    if (group) group->gameObject().setActive(open);
    if (open) {
        if (Transform* panel = canvasChild(CanvasPaths::kRestartPanel))
            tween::scaleTo(*panel, 1.0f, 1);
        SdkPort::get().CrossPromo(false);
    }
    // The settings tab takes the opposite state: it closes when the restart group opens, and opens
    // when the group closes.
    StorePort::get().OpenCloseSettingsTab(!open);
    if (skipLevelButtonInGame) {
        // Availability is asked again at each opening, since a rewarded video may have arrived or
        // been used since onStart.
        if (open) skipLevelButtonInGame->setInteractable(SdkPort::get().IsRewardedVideoAvailable());
        skipLevelButtonInGame->gameObject().setActive(open);
    }
    // What follows marks the beginning of play, so closing the group must not reach it.
    if (!open) return;
    SdkPort::get().inGameplayState = true;
    SdkPort::get().SetMidLevelTriggerPosition();
}

// ---------------------------------------------------------------------------------------------
// Win sequence

bool UIManager::wantsEarlyInterstitial() const {
    SdkPort& sdk = SdkPort::get();
    // fromInterstitial is what ends the loop: AfterInterstitial sets it and calls WinGameUI again,
    // and this test then fails, so the second pass goes straight to the pop-up.
    return AbTestPort::get().flags.showInterstitialBeforeWinScreen && !fromInterstitial &&
           sdk.isInterstitialAvailable && sdk.CanShowInterstitialByTimerAndMinLevelCount();
}

void UIManager::WinGameUI() {
    // Set before the choice below, so GameFinished answers true during the wait for an
    // interstitial too.
    hasGameFinished = true;
    if (wantsEarlyInterstitial())
        startRoutine(WaitEarlyInterstitial(this));
    else
        OpenWinLevelPopUp();
}

// When the interstitial cannot be shown after all, nothing would ever close it and open the
// pop-up, so the pop-up opens at once.
Routine UIManager::WaitEarlyInterstitial(UIManager* self) {
    co_await WaitSeconds{0.5f};
    // Raised before the interstitial is asked for, so that AfterInterstitial finds it set however
    // soon it is called.
    self->beforePreWinLevelPopUp = true;
    if (!SdkPort::get().SDKShowInterstitial()) self->OpenWinLevelPopUp();
}

void UIManager::OpenWinLevelPopUp() {
    levelFinishUI = true;
    for (const char* path :
         {CanvasPaths::kProgressBar, CanvasPaths::kLevelLabel, CanvasPaths::kRestartGroup})
        CanvasPaths::setActive(gameCanvas.get(), path, false);
    if (skipLevelButtonInGame) skipLevelButtonInGame->gameObject().setActive(false);
    // Taking the grab away here, and not when the panel appears, keeps the player from moving
    // things during the winLevelHolder wait.
    if (playerController) playerController->canHold = false;
    StorePort::get().SetRewardedEndButtonsInteractable(SdkPort::get().IsRewardedVideoAvailable());
    SdkPort::get().inGameplayState = false;
    StorePort::get().OpenCloseStoreButton(true);
    StorePort::get().StartEndLevelMultiplierGame();
    const int level = currentLevel();
    // On a win this class has not yet moved Progress on, so 3 and 20 are the levels just finished.
    if (level == 3 || level == 20) SdkPort::get().SDKinAppReview();
    startRoutine(WinLevelWaiter(this, winLevelHolder));
}

Routine UIManager::WinLevelWaiter(UIManager* self, float duration) {
    co_await WaitSeconds{duration};
    if (self->winGameUI) self->winGameUI->setActive(true);
    // With a winLevelHolder of 2, the win screen turns active at 2 s, the line shrinks from 2.5 to
    // 2.8 s and the panel slides in from 2.5 to 4 s.
    self->closeCharacterLine(0.5f);  // as the panel starts to slide in
    CanvasPaths::setActive(self->gameCanvas.get(), CanvasPaths::kCoinCounter, true);
    if (RectTransform* panel = self->winPanel())
        tween::anchorPosTo(*panel, Vec2(0, 0), 1.5f).setDelay(0.5f).setEase(Ease::OutBounce);
    StorePort::get().OpenCloseNoThanksCoinButton(true);
}

void UIManager::CloseWinGameUI() {
    // The panel only slides down out of view. winGameUI stays active, so onFrame still treats the
    // end screen as up.
    if (RectTransform* panel = winPanel()) tween::anchorPosTo(*panel, Vec2(0, -1000), 0.5f);
}

RectTransform* UIManager::winPanel() const {
    // The path is resolved under winGameUI, not under gameCanvas as canvasChild does.
    Transform* panel = CanvasPaths::find(winGameUI.get(), CanvasPaths::kWinScreenPanel);
    return panel ? panel->gameObject().getComponent<RectTransform>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lose, sub-level pause, level end, restart, next level, debug jump

void UIManager::LoseEventUI() {
    // The loss itself moves Progress on, and the flag beside it tells ToNextLevel not to do so
    // again. From here on currentLevel gives the following level.
    Progress::current().toNextLevel();
    levelCountedByLoss_ = true;
    // The lose screen offers its own skip; the in-level one would sit on top of it.
    if (skipLevelButtonInGame) skipLevelButtonInGame->gameObject().setActive(false);
    if (playerController) playerController->canHold = false;
    if (loseGameUI) loseGameUI->setActive(true);
    closeCharacterLine(0);
}

Transform* UIManager::characterPanel() const {
    return snoozleCharacterCanvas
               ? ChildPath::find(snoozleCharacterCanvas->transform(), SpeechPaths::kCharacterPanel)
               : nullptr;
}

// The character's line is drawn in the world, under every screen panel: a line still up when
// the win or lose screen comes would be hidden behind it, so it closes as the screen comes.
void UIManager::closeCharacterLine(float delay) {
    // A panel already at scale 0 gets no tween, so nothing is started for a line that is not
    // showing.
    if (Transform* panel = characterPanel())
        if (panel->localScale().x > 0) tween::scaleTo(*panel, 0.0f, 0.3f).setDelay(delay);
}

void UIManager::SubNextLevelUI() {
    if (!subNextLevelGameUI) return;
    subNextLevelGameUI->setActive(true);
    tween::scaleTo(subNextLevelGameUI->transform(), 1.0f, 1);
}

void UIManager::TapToContinueLevel() {
    // Control comes back before the test below, so it returns even in a scene without the
    // sub-level panel.
    if (playerController) playerController->canHold = true;
    if (!subNextLevelGameUI) return;
    // A tap may come within the second the panel takes to grow; a tween left running would scale
    // it up again after the reset. Scale 0 is also where the next SubNextLevelUI has to start to
    // grow in.
    tween::kill(subNextLevelGameUI->transform());
    subNextLevelGameUI->transform().setLocalScale(Vec3(0.0f));
    subNextLevelGameUI->setActive(false);
}

void UIManager::TapToLevelEndActions() {
    StorePort::get().EndLevelCoinActions(1);
}

void UIManager::TapToRestart() {
    // Loads the same scene as the restart button's listener, but without asking for an
    // interstitial.
    Engine::current().loadScene(SceneSystem::kLoadingScene);
}

// After a loss the level is already counted as passed: the rewarded skip of the lose screen
// opens the same following level as its free button, not the one after it.
void UIManager::ToNextLevel() {
    // After a win the flag is false, so Progress moves one step here; after a loss it has already
    // moved and stays. Setting the flag afterwards means a second call cannot skip a level.
    if (!levelCountedByLoss_) Progress::current().toNextLevel();
    levelCountedByLoss_ = true;
    if (SceneSystem::instance)
        SceneSystem::instance->LoadNexLevel();
    else
        Log::problem("UIManager.ToNextLevel in scene '" + scene().name() +
                     "': the scene has no SceneSystem to load the next level");
}

void UIManager::SetLevelToChange(const std::string& text) {
    // The result is dropped on purpose of the flow: text that is no whole number leaves the last
    // good number in place.
    parseLevel(text, debugLevelToChangeInput);
}

void UIManager::GoToDebugLevel() {
    if (!levelDebugInputField) return;
    // The field is read anew, so its text replaces a number stored by SetLevelToChange, and
    // unreadable text stops the jump even if a good number was stored before.
    if (!parseLevel(levelDebugInputField->text(), debugLevelToChangeInput)) return;
    if (SceneSystem::instance) SceneSystem::instance->GoToSelectedLevel(debugLevelToChangeInput);
}

// ---------------------------------------------------------------------------------------------

Transform* UIManager::canvasChild(const char* path) const {
    return CanvasPaths::find(gameCanvas.get(), path);
}

Button* UIManager::buttonAt(const char* path) const {
    Transform* t = canvasChild(path);
    // Null covers both a missing child and a child without a Button, so callers need a single test
    // before adding a listener.
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The level interface as the character, the people and the cinematics call it

void UIManager::LetTimerCount() {
    timerCanCount = true;
}

void UIManager::MarkGameStarted() {
    OpenCloseREstartButton(true);
    // The coin counter stays hidden during play and comes back in WinLevelWaiter.
    CanvasPaths::setActive(gameCanvas.get(), CanvasPaths::kCoinCounter, false);
    CanvasPaths::setActive(gameCanvas.get(), CanvasPaths::kLevelGardenButton, false);
    gameStarted = true;
}

void UIManager::MarkLevelFinished() {
    // Raises the same flag as OpenWinLevelPopUp but opens no screen.
    levelFinishUI = true;
}

void UIManager::ShowPersonLine(Transform& speaker, std::string_view text, float seconds) {
    // In a scene without a balloon the line is dropped and nothing is shown.
    if (Transform* balloon = CinematicSpeechBalloon())
        SpeechBalloon::say(*balloon, speaker, text, seconds);
}

Transform* UIManager::CharacterSpeechCanvas() {
    return snoozleCharacterCanvas ? &snoozleCharacterCanvas->transform() : nullptr;
}

Transform* UIManager::CinematicSpeechBalloon() {
    return cinematicSpeechBaloon ? &cinematicSpeechBaloon->transform() : nullptr;
}

// The line's text is child 2 of the speech panel, the character canvas's first child.
Text* UIManager::CharacterLineText() {
    Transform* canvas = CharacterSpeechCanvas();
    Transform* line = canvas ? CanvasPaths::find(*canvas, SpeechPaths::kCharacterLine) : nullptr;
    return line ? line->gameObject().getComponent<Text>() : nullptr;
}

Transform* UIManager::GameCanvas() {
    return gameCanvas ? &gameCanvas->transform() : nullptr;
}

void UIManager::PlaceBalloonOver(const Vec3& world) {
    if (Transform* balloon = CinematicSpeechBalloon()) SpeechBalloon::placeOver(*balloon, world);
}

bool UIManager::GameFinished() {
    // Set by a win; LoseEventUI leaves it alone, so a loss by itself does not make this true.
    return hasGameFinished;
}

// The early interstitial holds the win pop-up back; whether it closed or never showed, the
// pop-up opens once, and a later interstitial of the same level does not open it again.
void UIManager::AfterInterstitial() {
    // Interstitials that do not belong to the win sequence, such as the restart button's, come
    // with the flag down and are ignored. For the early one the flag is cleared before WinGameUI
    // runs again, so its closing is handled once.
    if (!beforePreWinLevelPopUp) return;
    beforePreWinLevelPopUp = false;
    fromInterstitial = true;
    WinGameUI();
}

// Empty or name-posting until the progress indicators are built (docs/seams.md).
void UIManager::HandCircleAnim() {
    EventTrace::post("UIManager.HandCircleAnim");
}
void UIManager::GreenSpheresScale() {
    EventTrace::post("UIManager.GreenSpheresScale");
}
void UIManager::ProgressBarsUpdate() {}

}  // namespace snoozle
