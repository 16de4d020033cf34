#pragma once
#include <string_view>

#include "core/ports/Port.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class GameObject;
class Text;
class Transform;

/// The level interface as the character, the interactions and the cinematics see it: the
/// UIManager operations they call, without knowing the screen layer. The null service (no level
/// interface in the scene) posts "LevelInterface.<operation>" and answers "nothing there";
/// UIManager claims the slot when it is created. The operations the level interface does not
/// build yet stay null there too (listed in docs/seams.md).
class LevelInterface {
  public:
    virtual ~LevelInterface() = default;
    /// The service in charge: the scene's level interface, or the null one.
    static LevelInterface& get() { return Port<LevelInterface>::get(); }
    /// Whether a level interface holds the slot.
    static bool present() { return Port<LevelInterface>::claimed(); }

    /// The character hands control to the player: posts "UIManager.StartGameUI" (scripts wait
    /// for the start of play with or without an interface), then StartGameUI.
    void HandOverToPlayer();
    /// The first grab: posts "UIManager.gameStarted", then MarkGameStarted.
    void FirstGrab();
    /// A person's line: posts "UIManager.personSays <line>", then ShowPersonLine.
    void PersonSays(Transform& speaker, std::string_view text, float seconds);

    /// UIManager.StartGameUI: normal time, the in-game screen grows in.
    virtual void StartGameUI();
    /// UIManager.timerCanCount = true: the level timer runs.
    virtual void LetTimerCount();
    /// A grab: the restart group shown, the coin counter and level/garden button hidden,
    /// UIManager.gameStarted set.
    virtual void MarkGameStarted();
    /// UIManager.levelFinishUI = true.
    virtual void MarkLevelFinished();
    /// UIManager.ToNextLevel: one level up, then the next level's scene.
    virtual void ToNextLevel();
    /// The person's line in the balloon over speaker for seconds.
    virtual void ShowPersonLine(Transform& speaker, std::string_view text, float seconds);

    /// UIManager.snoozleCharacterCanvas, the character's speech canvas, or nullptr.
    virtual Transform* CharacterSpeechCanvas();
    /// UIManager.cinematicSpeechBaloon, the balloon over a speaking person, or nullptr.
    virtual Transform* CinematicSpeechBalloon();
    /// The character's line text (child 0/2 of the speech canvas; its parent is the bubble).
    virtual Text* CharacterLineText();
    /// UIManager.gameCanvas (cursor and onboarding hand), or nullptr.
    virtual Transform* GameCanvas();
    /// Places the person balloon at the screen point of a world point (kept on the screen).
    virtual void PlaceBalloonOver(const Vec3& world);

    /// The photo fill bar of the family-photo level after a grab.
    virtual void FamilyPhotoGrab(int grabs);
    /// UIManager.OpenEvidenceUI: the paper evidence view.
    virtual void OpenEvidenceUI();
    /// UIManager.CloseEvidenceUI for the evidence on this object.
    virtual void CloseEvidenceUI(GameObject& evidence);
    /// UIManager.OpenGuiltyUI: the guilty screen.
    virtual void OpenGuiltyUI();
    /// UIManager's mask canvas, whose children are the mask labels, or nullptr.
    virtual Transform* MaskLabelCanvas();
    /// UIManager.hasGameFinished: the level was won (the no-touch interstitial stops).
    virtual bool GameFinished();
    /// An interstitial closed or failed to show: the win pop-up waiting on it opens.
    virtual void AfterInterstitial();
    /// UIManager.CloseWinGameUI: the win panel slides away (the skin pop-up comes).
    virtual void CloseWinGameUI();
    /// UIManager.gameStarted: the player has grabbed in this level (false without an interface).
    virtual bool GameStarted();
    /// UIManager.levelFinishUI: the win sequence has begun (false without an interface).
    virtual bool LevelFinished();
};

}  // namespace snoozle
