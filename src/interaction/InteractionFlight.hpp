#pragma once

namespace snoozle {

/// The speed profile of a thrown object along its throw path: it leaves at the scene's speed,
/// speeds up with the distance flown, slows down just before the middle and speeds up again.
class InteractionFlight {
  public:
    /// The speed for the next step, from the distance s flown by the previous step, the path's
    /// length and the current speed v: 4s while 0.1 < s < L/2.3, s while L/2.3 <= s < L/2, 4s
    /// from L/2 on, and v unchanged while s <= 0.1.
    static float speed(float s, float length, float v);
};

}  // namespace snoozle
