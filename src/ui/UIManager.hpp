#pragma once
#include <string>
#include <vector>

#include "core/ports/LevelInterface.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/AssetRef.hpp"
#include "ui/GardenScreen.hpp"

namespace snoozle {

class Button;
class Canvas;
class GameObject;
class InputField;
class PlayerController;
class RectTransform;
class SnoozleCharacter;
class Text;
class Transform;

/// Whether the scene holding the level interface is a level or the garden.
enum class SceneType { Normal = 0, Decoration = 1 };

/// The heads-up display of a level (and of the garden): binds the game canvas's buttons and
/// panels by child position, answers the win, lose and sub-level events, and runs the level's
/// visible life: tap to start, start of play, cinematic skip, first grab, win sequence, lose
/// screen, next level, debug level jump. The canvas paths are listed in docs/ui.md.
class UIManager : public Component, public ManagerSingleton<UIManager>, public LevelInterface {
    SNOOZLE_COMPONENT(UIManager, Component)
  public:
    SceneType sceneType = SceneType::Normal;
    Ref<PlayerController> playerController;
    Ref<SnoozleCharacter> snoozleCharacter;
    Ref<Canvas> snoozleCharacterCanvas;
    Ref<GameObject> gameCanvas;
    bool decorationLevel = false;
    Ref<GameObject> startButton;
    Ref<GameObject> loseGameUI;
    Ref<GameObject> winGameUI;
    Ref<GameObject> subNextLevelGameUI;
    Ref<GameObject> levelProgresBar;
    std::vector<Ref<GameObject>> progressTargets;
    Ref<GameObject> progressTarget;
    float winLevelHolder = 1;
    bool timerCanCount = false;
    bool levelFinishUI = false;
    float previousProgressDistance = 0;
    Ref<GameObject> cinematicSpeechBaloon;
    Ref<Button> skipButton;
    AssetRef font{AssetKind::Font};
    int debugLevelToChangeInput = 0;
    Ref<Button> skipLevelButtonInGame;
    /// The wave levels' enemy spawner; its class is not part of the game yet, so this holds
    /// the object that carries it.
    Ref<GameObject> medievalEnemySpawner;
    bool fromInterstitial = false;
    bool beforePreWinLevelPopUp = false;
    bool hasGameFinished = false;
    Ref<InputField> levelDebugInputField;
    bool gameStarted = false;
    /// Tutorial.onBoardingHandOpen: the onboarding hand is up (the tutorial will read it).
    bool onBoardingHandOpen = false;

    /// Scene fields, required canvas children and the operations scene data may call by name.
    static void describe(TypeBuilder<UIManager>& b);
    void onCreate() override;
    void onStart() override;
    /// The progress indicators' per-frame step, in a level.
    void onFrame() override;
    void onDisable() override;

    /// Finds the touch controller and the character and binds the skip-level button.
    void RefferanceSetter();
    /// Binds the restart, win-continue and level/garden buttons.
    void AddOnClikForRestartAndNextLevel();
    /// The tap-to-start area: the level timer runs and the player may hold.
    void TapToStart();
    /// Start of play once the intro cinematic is over: normal time, the in-game HUD grows in.
    void StartGameUI() override;
    /// The skip-cinematic button: the cinematic runs at five times speed.
    void TimeScaler();
    /// Shows (first grab) or hides the in-level restart group and the skip-level button.
    void OpenCloseREstartButton(bool open);
    /// The win event: the early interstitial when it applies, otherwise the win pop-up.
    void WinGameUI();
    /// Opens the win pop-up and, after winLevelHolder seconds, the win panel.
    void OpenWinLevelPopUp();
    /// Waits duration (scaled) seconds, then slides the win panel in.
    static Routine WinLevelWaiter(UIManager* self, float duration);
    /// Slides the win panel away.
    void CloseWinGameUI() override;
    /// The lose event: the level counts as passed and the lose screen opens.
    void LoseEventUI();
    /// The sub-next-level event: the continue panel grows in.
    void SubNextLevelUI();
    /// Closes the continue panel and lets the player hold again.
    void TapToContinueLevel();
    /// The win continue button: the plain level-end pay-out and the move on.
    void TapToLevelEndActions();
    /// Reloads the loading scene, which opens the stored current level.
    void TapToRestart();
    /// One level up, then the next level's scene (or the garden).
    void ToNextLevel() override;
    /// The debug field's text: stores it when it is a whole number.
    void SetLevelToChange(const std::string& text);
    /// Jumps to the level typed into the debug field.
    void GoToDebugLevel();

    /// The canvas element at a child-index path such as "2/8/0/0", or nullptr.
    Transform* canvasChild(const char* path) const;

    // The level interface as lower game code calls it (LevelInterface).
    void LetTimerCount() override;
    void MarkGameStarted() override;
    void MarkLevelFinished() override;
    void ShowPersonLine(Transform& speaker, std::string_view text, float seconds) override;
    Transform* CharacterSpeechCanvas() override;
    Transform* CinematicSpeechBalloon() override;
    Text* CharacterLineText() override;
    Transform* GameCanvas() override;
    void PlaceBalloonOver(const Vec3& world) override;
    bool GameFinished() override;
    void AfterInterstitial() override;
    bool GameStarted() override { return gameStarted; }
    bool LevelFinished() override { return levelFinishUI; }

    // The progress indicators, filled when they are built (docs/seams.md).
    /// The hand-circle hint of the sword level.
    void HandCircleAnim();
    /// The pulse of the green spheres.
    void GreenSpheresScale();
    /// The progress and fill bars, each frame; empty until they exist.
    void ProgressBarsUpdate();

  private:
    /// The loss has already counted the level as passed ("CurrentLevel" raised).
    bool levelCountedByLoss_ = false;

    Transform* characterPanel() const;
    void closeCharacterLine(float delay);
    /// Waits 0.5 s, then asks for the early interstitial (the pop-up opens if none shows).
    static Routine WaitEarlyInterstitial(UIManager* self);
    void subscribe();
    void recogniseGarden();
    void takeFirstProgressTarget();
    void showLevelGardenButtonByLevel();
    void startLevelScene();
    void applyChangedFont();
    void growHud(bool pulseSpheres);
    void retireSkipButton();
    bool wantsEarlyInterstitial() const;
    RectTransform* winPanel() const;
    Button* buttonAt(const char* path) const;
    Subscriptions subscriptions_;

    // The garden scene's part of the screen (GardenScreen): the spot buttons and the tabs.
  public:
    std::vector<Ref<Transform>> decorButtonTransforms;  ///< four spot markers per environment
    GardenScreen garden;
};

}  // namespace snoozle
