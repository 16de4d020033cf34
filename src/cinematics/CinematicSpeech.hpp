#pragma once
#include <string>
#include <string_view>

#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace snoozle {

class Camera;

class Component;
class SnoozleCharacter;
class Text;
class Transform;

/// The speech building blocks every cinematic shares, on the level interface's objects: the
/// world-space canvas above the player character (panel child 0, line text panel/2, emoji
/// panel/3) and the screen-space balloon over other characters (text child 0, emoji its last
/// child). A missing object is skipped, and a scale of a missing object still takes its time
/// (an empty timer), so a scene without a level interface plays the same timeline.
class CinematicSpeech {
  public:
    /// Height of the head above the character's root below which the character is lying.
    static constexpr float kLyingHeadHeight = 0.5f;
    /// Where a standing character's line shows: above the head joint and brought towards the
    /// camera, in front of the head. The panel sits at its canvas's centre, so a line at the
    /// joint itself was hidden behind the head.
    static constexpr float kLineAboveHead = 0.7f, kLineTowardsCamera = 0.4f;
    /// The speech panel's height as made (panel units): it grows from it to hold a longer line.
    static constexpr float kPanelHeight = 96;
    /// The panel's scale when shown (metres per panel unit), the top of the head above its
    /// joint (m), and the steps (m, at most so many) by which a line is raised clear of it.
    static constexpr float kPanelScale = 0.01f, kHeadTop = 0.45f, kClearStep = 0.05f;
    static constexpr int kClearSteps = 20;

    /// The speech objects of the character's level interface; timers die with owner.
    CinematicSpeech(const SnoozleCharacter& character, const Component& owner);

    /// Turns the character canvas to face the main camera (its +z points at the camera; the
    /// panel inside it is turned half round so that it reads left to right).
    void faceCamera() const;
    /// Turns the panel itself to face the main camera (its +z points away from it).
    void facePanelToCamera() const;
    /// Moves the character canvas to the character's head (kLineAboveHead, kLineTowardsCamera).
    void moveToHead() const;
    /// Moves the character canvas to the character's head, or, while the character is lying
    /// (the head less than kLyingHeadHeight above its root), to the character's position + up x
    /// upward (a height of 0 or less keeps the head), so that the line shows above the body.
    void moveToHead(float upward) const;
    /// Moves the character canvas to a world point.
    void moveTo(const Vec3& world) const;
    /// Puts a line into the panel's text ("" empties it).
    void setLine(std::string_view line) const;
    /// Scales the panel to a size over seconds, after a delay.
    Tween scalePanel(float scale, float seconds, float delay = 0) const;
    /// Sets the panel's local rotation in Euler degrees.
    void setPanelRotation(const Vec3& eulerDegrees) const;
    /// The emoji in place of the character's line: shown, grown to 0.65 and shaken.
    void showEmoji() const;

    /// Places the balloon at the main camera's screen point of a world point.
    void placeBalloon(const Vec3& world) const;
    /// Puts a line into the balloon's text.
    void setBalloonLine(std::string_view line) const;
    /// Scales the balloon to a size over seconds, after a delay.
    Tween scaleBalloon(float scale, float seconds, float delay = 0) const;
    /// The emoji in place of another character's line: shown, grown to 1.5 and shaken.
    void showBalloonEmoji() const;

  private:
    Vec3 clearOfHead(const Camera& camera, Vec3 line) const;
    Tween scaleOrWait(Transform* target, float scale, float seconds, float delay) const;

    Ref<Component> owner_;
    Ref<const Transform> root_;
    Ref<Transform> head_;
    Ref<Transform> canvas_, panel_, emoji_;
    Ref<Text> text_;
    Ref<Transform> balloon_, balloonEmoji_;
    Ref<Text> balloonText_;
};

}  // namespace snoozle
