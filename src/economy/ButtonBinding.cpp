/*
 * Replaces a button's click listeners with a single handler, and makes handlers that disable their
 * button before asking for a rewarded video.
 */
#include "economy/ButtonBinding.hpp"

#include "core/ports/SdkPort.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle {

void ButtonBinding::bind(Button* button, std::function<void()> handler) {
    if (!button) return;
    button->onClick().removeAllListeners();
    button->onClick().addListener(std::move(handler));
}

// The handler keeps placement as a bare pointer, so the text must outlive it, as a string literal
// does.
std::function<void()> ButtonBinding::rewarded(Button* button, const char* placement) {
    Ref<Button> ref(button);
    return [ref, placement] {
        if (ref) ref->setInteractable(false);
        SdkPort::get().ShowRewardedVideo(placement);
    };
}

}  // namespace snoozle
