#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/input/InputEvent.hpp"

namespace snoozle {

/// Keyboard state by key name for this frame. Names compare without regard to case, so "c",
/// "C" and "Escape"/"escape" are the same key.
class Keys {
  public:
    /// Whether the key went down this frame.
    bool pressed(std::string_view name) const;
    /// Whether the key is held after this frame's events.
    bool held(std::string_view name) const;
    /// Whether the key came up this frame.
    bool released(std::string_view name) const;

    /// Starts a new frame: the edges clear, held keys stay held.
    void beginFrame();
    /// Applies one key event of this frame.
    void apply(const InputEvent& event);

  private:
    static std::string normalise(std::string_view name);
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> pressed_;
    std::set<std::string, std::less<>> released_;
};

}  // namespace snoozle
