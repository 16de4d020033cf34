#pragma once
#include <memory>
#include <optional>

#include "platform/input/InputQueue.hpp"
#include "platform/ui/UiRect.hpp"

namespace snoozle {

/// Decides where the window's one finger goes. Points are view pixels (Letterbox::toView).
/// A press on the view starts a game gesture: its moves and its release reach the game's
/// pointer through the input queue, clamped to the view so a drag that leaves the window
/// still ends where the finger left. A press on the black bars is nobody's. While a service
/// panel covers the game, a press belongs to the panel: a press and a release both on the
/// enabled close button close the panel (as a button clicks), and the game sees nothing of
/// it, as with a phone's full-screen ad.
class PointerRouter {
  public:
    /// Who holds the current press.
    enum class Owner { None, Game, Panel };

    /// Feeds the game through queue.
    explicit PointerRouter(std::shared_ptr<InputQueue> queue);

    /// The view size in pixels (the pointer is clamped to it).
    void setView(Vec2 size) { view_ = size; }
    /// The open panel's close button in view pixels (enabled or not), or none without a panel.
    void setPanel(bool open, std::optional<UiRect> enabledClose);

    /// A press at a point.
    void press(Vec2 viewPixels);
    /// A move to a point (pressed or hovering).
    void move(Vec2 viewPixels);
    /// A release at a point; true when it pressed the panel's close button.
    bool release(Vec2 viewPixels);
    /// Ends the press without a release from the mouse (the window lost focus, so the release
    /// may never come): a game press is let go where it last was; a panel press closes nothing.
    void cancel();
    /// Who holds the press.
    Owner owner() const { return owner_; }

  private:
    bool onView(Vec2 p) const;
    Vec2 clamped(Vec2 p) const;

    std::shared_ptr<InputQueue> queue_;
    Vec2 view_{540, 960};
    bool panelOpen_ = false;
    std::optional<UiRect> close_;
    Owner owner_ = Owner::None;
    Vec2 pressedAt_{0, 0};  ///< where the current press began
    Vec2 last_{0, 0};       ///< where the current press is now
};

}  // namespace snoozle
