#pragma once
#include <functional>

namespace snoozle {

class Button;

/// Gives a button exactly one code handler, however often the bindings are refreshed.
class ButtonBinding {
  public:
    /// Clears every listener of button (when it exists) and adds handler as its only one.
    static void bind(Button* button, std::function<void()> handler);
    /// A rewarded button's handler: the button turns non-interactable, then the video for
    /// placement is asked for; the grant comes back through the reward table.
    static std::function<void()> rewarded(Button* button, const char* placement);
};

}  // namespace snoozle
