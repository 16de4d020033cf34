/*
 * Tracks one press from start to end and queues input for the game only while the game owns it.
 * The owner is fixed at the press, so a panel opening halfway through a game drag does not take
 * the drag over.
 */
#include "app/PointerRouter.hpp"

namespace snoozle {

PointerRouter::PointerRouter(std::shared_ptr<InputQueue> queue) : queue_(std::move(queue)) {}

void PointerRouter::setPanel(bool open, std::optional<UiRect> enabledClose) {
    panelOpen_ = open;
    close_ = open ? enabledClose : std::nullopt;
}

bool PointerRouter::onView(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= view_.x && p.y <= view_.y;
}

Vec2 PointerRouter::clamped(Vec2 p) const {
    return glm::clamp(p, Vec2(0), view_);
}

void PointerRouter::press(Vec2 p) {
    if (owner_ != Owner::None) return;  // a second button or finger while one is down
    pressedAt_ = last_ = p;
    if (panelOpen_) {
        owner_ = Owner::Panel;
    } else if (onView(p)) {
        owner_ = Owner::Game;
        queue_->push(InputEvent::down(p));
    }
}

void PointerRouter::move(Vec2 p) {
    if (owner_ != Owner::None) last_ = p;
    if (owner_ == Owner::Game)
        queue_->push(InputEvent::move(clamped(p)));
    else if (owner_ == Owner::None && !panelOpen_ && onView(p))
        queue_->push(InputEvent::move(p));  // hovering: the position stays readable
}

bool PointerRouter::release(Vec2 p) {
    const Owner was = owner_;
    owner_ = Owner::None;
    if (was == Owner::Game) {
        // The move puts the pointer at its final place before the up event, which carries no
        // position.
        queue_->push(InputEvent::move(clamped(p)));
        queue_->push(InputEvent::up());
    }
    // If the panel closed during the press, close_ is empty and this gives false.
    return was == Owner::Panel && close_ && close_->contains(pressedAt_) && close_->contains(p);
}

void PointerRouter::cancel() {
    // Going through release sends the game its up event; a panel press is just dropped.
    if (owner_ == Owner::Game)
        release(last_);
    else
        owner_ = Owner::None;
}

}  // namespace snoozle
