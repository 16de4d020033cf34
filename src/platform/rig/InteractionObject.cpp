/*
 * Supplies what a reach needs from its object: the pose to aim an effector at, and how strongly to
 * pull at each moment of the reach.
 */
#include "platform/rig/InteractionObject.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(InteractionObject);

void InteractionObject::describe(TypeBuilder<InteractionObject>& b) {
    b.field("reachDuration", &InteractionObject::reachDuration)
        .field("curve", &InteractionObject::curve)
        .field("pickUp", &InteractionObject::pickUp)
        .field("pauseOnReach", &InteractionObject::pauseOnReach)
        .field("events", &InteractionObject::events);
}

// Only direct children are searched, and the first match wins.
Transform& InteractionObject::targetFor(EffectorId id) const {
    Transform& self = transform();
    const std::string_view want = effectorName(id);
    for (int i = 0; i < self.childCount(); ++i)
        if (self.child(i).gameObject().name() == want) return self.child(i);
    return self;
}

float InteractionObject::weightAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Curve::Linear:
            return t;
        case Curve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Curve::Smooth:
            break;
    }
    return t * t * (3 - 2 * t);
}

}  // namespace snoozle
