/*
 * Picks a speed from distance flown: with length 4.6, 1.9 gives 7.6, 2.1 gives 2.1.
 */
#include "interaction/InteractionFlight.hpp"

namespace snoozle {

float InteractionFlight::speed(float s, float length, float v) {
    if (s < length / 2.3f && s > 0.1f) return 4 * s;
    if (s >= length / 2.3f && s < length / 2) return s;
    if (s >= length / 2) return 4 * s;
    return v;
}

}  // namespace snoozle
