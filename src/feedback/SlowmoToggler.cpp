#include "feedback/SlowmoToggler.hpp"

#include "platform/core/Time.hpp"

namespace snoozle {

SNOOZLE_REGISTER(SlowmoToggler);

void SlowmoToggler::describe(TypeBuilder<SlowmoToggler>& b) {
    b.method("Slowmo", &SlowmoToggler::Slowmo);
}

void SlowmoToggler::Slowmo(bool slowmo) {
    Time::setTimeScale(slowmo ? kSlowScale : 1.0f);
    slowed_ = slowmo;
}

// Only when the scale is still ours: the store or an advert may have paused the game since.
void SlowmoToggler::onDisable() {
    if (slowed_ && Time::timeScale() == kSlowScale) Time::setTimeScale(1);
    slowed_ = false;
}

}  // namespace snoozle
