#pragma once
#include <optional>
#include <string_view>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {

class Button;
class Component;
struct InputEvent;
class InputField;

/// Runs the UI: lays out the canvases, turns the pointer into button presses and keeps the
/// draw list the renderer walks. It works in the input step, right after the input system
/// (its order is higher), so clicks run before the frame's physics and frame callbacks and
/// every script sees their effects in the same frame. The pointer is left as it is: game
/// code sees presses on buttons too. While a canvas is live it offers automation a button
/// finder (ButtonFinders), so that scripts can press buttons by name or label.
class UISystem : public EngineSystem {
  public:
    /// Install order: after the input system (0).
    static constexpr int kOrder = 50;

    UISystem();
    ~UISystem() override;

    /// The running engine's UI system, or nullptr.
    static UISystem* current();

    /// Lays out a scene and rebuilds the draw list.
    void layout(Scene& scene);
    /// Layout of the current scene and what to draw, in draw order (rebuilt by this call).
    const std::vector<UiDrawItem>& drawList();
    /// The topmost raycast target under a pixel point (lays out first), or nullptr.
    Graphic* raycast(Vec2 pixels);
    /// Whether the pointer was over a raycast target at this frame's input step.
    bool pointerOverUi() const { return overUi_; }
    /// The button the pointer holds down, or null.
    Ref<Button> pressedButton() const { return pressed_; }
    /// The focused input field, or null.
    Ref<InputField> focusedField() const { return focused_; }
    /// The centre (screen fractions) of a pressable button named name, or with a Text below
    /// it that reads name; names win over labels, then scene order decides.
    std::optional<Vec2> findButton(std::string_view name);

    void sampleInput() override;
    void onSceneUnloaded(Scene&) override;

  private:
    /// The control a press on this graphic goes to: the nearest enabled Button or InputField
    /// on its object or above it.
    static Component* controlOf(Graphic* hit);
    void press(Vec2 pixels);
    void release(Vec2 pixels);
    void hover(Vec2 pixels);
    void type(const InputEvent& e);
    void watchKeys();

    UiDrawList list_;
    Ref<Component> pressTarget_;
    Ref<Button> pressed_;
    Ref<InputField> focused_;
    bool overUi_ = false;
    int finderId_ = 0;
    int observerId_ = 0;
};

}  // namespace snoozle
