/*
 * Keeps a collider's own settings and its link to the physics world it is registered in. Enabling
 * registers it, while disabling or destroying removes it. Setters store the new value first and
 * then tell the world, a step they skip while there is none. Ignored partners are held here as
 * handles rather than in the world, so they can be set before either collider is live.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Collider);

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this, false);
}

void Collider::describe(TypeBuilder<Collider>& b) {
    b.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (world_) world_->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider::ignore(Collider& other, bool on) {
    // Returning when nothing changes keeps each handle at most once in either list.
    if (&other == this || ignores(other) == on) return;
    if (on) {
        ignored_.push_back(other.handle());
        other.ignored_.push_back(handle());
    } else {
        std::erase(ignored_, other.handle());
        std::erase(other.ignored_, handle());
    }
    // The world needs telling only when both colliders are live in the same one.
    if (world_ && world_ == other.world_) world_->pairFilterChanged(*this, other);
}

bool Collider::ignores(const Collider& other) const {
    return std::find(ignored_.begin(), ignored_.end(), other.handle()) != ignored_.end();
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->bodyFor(*this) : nullptr;
}

void Collider::onEnable() {
    PhysicsSystem::get().world().addCollider(*this);
}

void Collider::onDisable() {
    // A scene that unloads tells nobody that its contacts end.
    if (world_) world_->removeCollider(*this, !scene().unloading());
}

}  // namespace snoozle
