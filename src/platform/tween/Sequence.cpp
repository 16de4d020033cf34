/*
 * Builds a timeline by turning each call into a time offset and passing it, with the keys of
 * sequence and child, to the current TweenSystem. Every method first looks up the extras, so a
 * dead handle changes nothing. length marks where the next append goes, and lastStart where a join
 * goes.
 */
#include "platform/tween/Sequence.hpp"

#include <algorithm>

#include "platform/tween/TweenSystem.hpp"

namespace snoozle {

Sequence& Sequence::append(const TweenHandle& child) {
    if (TweenExtras* x = extras()) TweenSystem::current().insert(key_, x->length, child.key());
    return *this;
}

Sequence& Sequence::join(const TweenHandle& child) {
    if (TweenExtras* x = extras()) TweenSystem::current().insert(key_, x->lastStart, child.key());
    return *this;
}

Sequence& Sequence::insert(float at, const TweenHandle& child) {
    if (extras()) TweenSystem::current().insert(key_, at, child.key());
    return *this;
}

Sequence& Sequence::prepend(const TweenHandle& child) {
    if (!extras()) return *this;
    TweenSystem& system = TweenSystem::current();
    // Asked before the shift, so that a child that cannot be nested leaves the timeline unmoved.
    // The shift then comes before the insert, or the new child would be moved along with the rest.
    if (!system.canNest(key_, child.key())) return *this;
    system.shift(key_, system.lengthOf(child.key()));
    system.insert(key_, 0, child.key(), true);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // Only length grows; lastStart stays, so a join after the gap still lines up with the element
    // before it.
    if (TweenExtras* x = extras()) x->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (extras()) TweenSystem::current().shift(key_, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenExtras* x = extras())
        TweenSystem::current().insertCallback(key_, x->length, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (extras()) TweenSystem::current().insertCallback(key_, at, std::move(fn));
    return *this;
}

double Sequence::duration() const {
    const TweenExtras* x = extras();
    return x ? x->length : 0;
}

}  // namespace snoozle
