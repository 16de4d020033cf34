#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.hpp"

namespace snoozle {

class BezierPath;
class CinematicController;
class GameObject;
class PlayerController;
class SnoozleCharacter;
class StateDrivenCamera;
class Text;
class Transform;
class UIManager;
struct CinematicTargets;

/// A code-built level for cinematic tests: a main camera, a camera rig whose states are
/// OnGameCamera (default), StartCamera and TalkCamera, a camera manager, a level interface
/// with the character's speech canvas and the screen balloon, the cinematic controller with an
/// audio source and voice clips, another character ("Other", its animator on child 0) with two
/// walk points, a straight cinematic path of length 10 ("CinePath"), a level path and the
/// smallest character with one limb handle whose marker starts at scale 0.
class CinematicTestScene {
  public:
    static constexpr double kDt = 1.0 / 60;

    /// What a test sets before the scene starts.
    struct Options {
        bool playCinematic = true;
        bool withUI = true;
        bool playAudio = true;
        bool emoji = false;
        bool poseLevel = false;
    };

    /// Loads the scene; steps fills the controller's lists. Runs the first frame.
    void open(const Options& options, const std::function<void(CinematicController&)>& steps);
    /// Runs frames for seconds of game time.
    void seconds(double s);
    /// Runs frames until done() holds or limit seconds pass; returns the game time it took.
    double until(const std::function<bool()>& done, double limit = 60);

    SnoozleCharacter& character();
    PlayerController& controller();
    CinematicController& cinematic();
    StateDrivenCamera& rig();
    UIManager& ui();
    Transform& panel();
    Text& line();
    Transform& panelEmoji();
    Transform& balloon();
    Text& balloonLine();
    Transform& balloonEmoji();
    Transform& marker();
    GameObject& object(const std::string& name);
    BezierPath& cinePath();
    /// Voice lines played since the scene opened, by clip name.
    size_t voices() const;

    /// A step with its kind and delays.
    static CinematicTargets movePos(float dialogueDelay, float duration);
    /// A Path step on the scene's CinePath with triggers "Run" and "Go" and a line.
    static CinematicTargets pathStep(CinematicController& in, float dialogueDelay, float duration);
    /// An object of the scene being built (for steps).
    static GameObject* find(CinematicController& in, const char* name);

    Engine engine;
    double clock = 0;  ///< game seconds run since open
};

}  // namespace snoozle
