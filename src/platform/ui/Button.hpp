#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/ui/UiEvent.hpp"

namespace snoozle {

class Graphic;

/// A pressable control. The UI system clicks it when a press that began on it ends on it
/// while it is interactable and enabled on an active, shown object. Its look tints the graphic
/// on the same object: normal, pressed while the pointer holds it, disabled when not
/// interactable.
class Button : public Component {
    SNOOZLE_COMPONENT(Button, Component)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<Button>& b);

    /// Whether presses click it.
    bool interactable() const { return interactable_; }
    /// Switches clicking on or off (updates the look at once).
    void setInteractable(bool on);
    /// The click event: scene bindings and code listeners.
    UiEvent<>& onClick() { return onClick_; }
    /// Raised after any button's click, for what every button shares (its press sound): a
    /// button's own listeners are rebound freely and would lose it.
    static inline Event<> anyClicked;
    /// Clicks now, as a finished press would (nothing when it could not be pressed).
    void click();
    /// Whether it could take a click now: interactable, enabled, active and shown.
    bool pressable() const;
    /// Whether a press on it reaches the game as well (a see-through tap area): otherwise the
    /// press is the button's alone (UISystem::pressTakenByUi).
    bool passesPress() const { return passesPress_; }
    void setPassesPress(bool on) { passesPress_ = on; }
    /// Whether the pointer holds it down now.
    bool pressed() const { return pressed_; }
    /// Sets the held state (the UI system calls this) and updates the look.
    void setPressed(bool on);
    /// The graphic it tints (the first graphic on its object), or nullptr.
    Graphic* targetGraphic() const;

    Vec4 normalColor() const { return normalColor_; }
    void setNormalColor(Vec4 c) { normalColor_ = c; }
    Vec4 pressedColor() const { return pressedColor_; }
    void setPressedColor(Vec4 c) { pressedColor_ = c; }
    Vec4 disabledColor() const { return disabledColor_; }
    void setDisabledColor(Vec4 c) { disabledColor_ = c; }
    /// The tint the look gives the target graphic now.
    Vec4 currentTint() const;

    void onEnable() override { applyLook(); }
    void onDisable() override;

  private:
    void applyLook();

    bool interactable_ = true;
    bool pressed_ = false;
    bool passesPress_ = false;
    Vec4 normalColor_{1, 1, 1, 1};
    Vec4 pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick_;
};

}  // namespace snoozle
