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
/// every script sees their effects in the same frame. The input step lays the UI out only
/// when the pointer is pressed, held or let go (nothing is hit-tested otherwise); the
/// renderer's list is laid out once a frame, after the frame's game code (frameList). The pointer
/// is left as it is: game code sees presses on buttons too, and asks pressTakenByUi() to leave
/// alone a press that a control took. While a canvas is live it offers
/// automation a button finder (ButtonFinders), so that scripts can press buttons by name or label.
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
    /// The list a frame draws: laid out on the first call after the frame's game code ran, then
    /// shared by every later draw of the frame (views, screenshots, the window's counts).
    const UiDrawList& frameList(Scene& scene);
    /// The topmost raycast target under a pixel point (lays out first), or nullptr.
    Graphic* raycast(Vec2 pixels);
    /// Whether the pointer, pressed, held or let go, was over a raycast target at this frame's
    /// input step (false while it is up and still).
    bool pointerOverUi() const { return overUi_; }
    /// Whether the current press began on a control (a Button or InputField) that keeps it from
    /// the game, from its press to its release frame: such a press is no touch on the level.
    bool pressTakenByUi() const { return taken_; }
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
    void offerFinder(bool live);

    UiDrawList list_;
    /// When list_ was laid out for drawing: the frame, the scene and the screen size it saw.
    struct DrawnFor {
        uint64_t frame = 0;
        const Scene* scene = nullptr;
        Vec2 screen{0};
    };
    std::optional<DrawnFor> drawnFor_;  ///< empty: the list is not the frame's drawn one
    Ref<Component> pressTarget_;
    Ref<Button> pressed_;
    Ref<InputField> focused_;
    bool overUi_ = false;
    bool taken_ = false;  ///< the current press belongs to the control it began on
    int finderId_ = 0;
    int observerId_ = 0;
};

}  // namespace snoozle
