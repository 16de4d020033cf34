/*
 * Keeps the process-wide backend in one shared slot and reduces a continuous buzz to a clamped
 * event for play().
 */
#include "platform/haptics/Haptics.hpp"

#include <algorithm>

#include "platform/haptics/DesktopHaptics.hpp"

namespace snoozle {
namespace {
std::shared_ptr<Haptics>& slot() {
    static std::shared_ptr<Haptics> backend = std::make_shared<DesktopHaptics>();
    return backend;
}
}  // namespace

// The reference is good only while something still owns that backend; setCurrent drops the slot's
// share.
Haptics& Haptics::current() {
    return *slot();
}

void Haptics::setCurrent(std::shared_ptr<Haptics> backend) {
    slot() = backend ? std::move(backend) : std::make_shared<DesktopHaptics>();
}

void Haptics::continuous(float intensity, float seconds, float sharpness) {
    play({HapticPattern::Continuous, std::clamp(intensity, 0.0f, 1.0f),
          std::clamp(sharpness, 0.0f, 1.0f), std::max(0.0f, seconds)});
}

}  // namespace snoozle
