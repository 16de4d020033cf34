#pragma once
#include <string_view>

#include "platform/math/Math.hpp"

namespace snoozle {

class Transform;

/// The screen-space balloon over a speaking person (canvas 2/6): child 0 holds the line. It
/// is shown at scale 1 and hidden at scale 0, placed at the main camera's screen point of a
/// spot above the speaker, and kept whole on the screen.
class SpeechBalloon {
  public:
    /// Height above the speaker's feet where the balloon points, in metres.
    static constexpr float kAboveSpeaker = 3.3f;
    /// Seconds the balloon takes to open and to close.
    static constexpr float kOpenSeconds = 0.5f;

    /// Makes the balloon usable by scale alone: active, at scale 0.
    static void prepare(Transform& balloon);
    /// Shows text over speaker, then closes after seconds (a line already showing is replaced).
    /// While it shows it stays over the speaker as the camera moves.
    static void say(Transform& balloon, const Transform& speaker, std::string_view text,
                    float seconds);
    /// Places the balloon at the main camera's screen point of a world point, in the canvas's
    /// own plane, moved in just enough that the whole balloon (at scale 1) is on the screen. A
    /// point behind the camera leaves it where it is; so does a scene without a camera.
    static void placeOver(Transform& balloon, const Vec3& world);
};

}  // namespace snoozle
