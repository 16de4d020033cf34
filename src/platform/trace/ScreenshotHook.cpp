/*
 * Holds a single process-wide hook, empty until set is called, and forwards each screenshot
 * request to it; with no hook, take fills in error and returns false.
 */
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {
namespace {
ScreenshotHook::Hook& hook() {
    static ScreenshotHook::Hook h;
    return h;
}
}  // namespace

void ScreenshotHook::set(Hook h) {
    hook() = std::move(h);
}

bool ScreenshotHook::available() {
    return static_cast<bool>(hook());
}

bool ScreenshotHook::take(const std::filesystem::path& file, std::string& error) {
    if (!hook()) {
        error = "no renderer is running, so there is nothing to take a screenshot of";
        return false;
    }
    return hook()(file, error);
}

}  // namespace snoozle
