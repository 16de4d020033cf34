#pragma once
#include "platform/core/Ref.hpp"

namespace snoozle {

class Button;
class Component;
class GameObject;
class RectTransform;
class Transform;

/// The settings drop-down of the game canvas (settingsParent): a gear that slides the tab in
/// and out, the sound and vibration switches and the privacy page. The switches store SoundOn
/// and HapticOn through Progress; sound is obeyed at once by the engine's mixer (ApplySound),
/// vibrations by the haptic feedback, which reads HapticOn before each one.
class SettingsTab {
  public:
    /// Binds the drop-down below settingsParent (nothing when it is null): the switches show
    /// the stored settings, the tab starts closed and its inner buttons non-interactable.
    /// owner is the component that holds this tab: the buttons act only while it lives.
    void SetSettingsButtons(Component& owner, Transform* settingsParent);
    /// Slides the tab open or closed over 0.5 s; the inner buttons work only while open.
    void OpenCloseSettings(bool open);
    /// The sound switch: flips SoundOn, plays or silences the game at once.
    void OpenCloseSound();
    /// The vibration switch: flips HapticOn; a soft vibration says it is on again.
    void OpenCloseHaptic();
    /// Whether the tab is open.
    bool isSettingsOpen() const { return isSettingsOpen_; }

    /// Sets the engine's mixer to the stored SoundOn: full volume or silent. Run at boot and
    /// at every scene start, so a player who switched sound off never hears the game.
    static void ApplySound();

  private:
    void showSwitch(Button* button, bool on) const;

    Ref<RectTransform> insideTab_;
    Ref<Transform> arrows_;
    Ref<Button> sound_, haptic_, privacy_;
    bool isSettingsOpen_ = false;
};

}  // namespace snoozle
