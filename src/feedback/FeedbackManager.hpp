#pragma once
#include <string_view>

#include "core/ports/Feedback.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

class AudioSource;

/// The game's feedback service on the FeedbackSystem object: claims the Feedback port, turns
/// its vibrations into HapticManager patterns and its sounds into SoundManager plays, keeps the
/// named one-shot sounds, and sounds the moments no other code announces: a win, a loss and
/// every button press of the scene.
class FeedbackManager : public Component, public Feedback {
    SNOOZLE_COMPONENT(FeedbackManager, Component)
  public:
    AssetRef grab{AssetKind::AudioClip, "audio/grab.wav"};       ///< a limb or a tool taken
    AssetRef letGo{AssetKind::AudioClip, "audio/letgo.wav"};     ///< the finger lifted
    AssetRef hit{AssetKind::AudioClip, "audio/hit.wav"};         ///< an obstacle knocked
    AssetRef throwing{AssetKind::AudioClip, "audio/throw.wav"};  ///< an object flung away
    AssetRef win{AssetKind::AudioClip, "audio/win.wav"};         ///< the level won
    AssetRef lose{AssetKind::AudioClip, "audio/lose.wav"};       ///< the level lost
    AssetRef coins{AssetKind::AudioClip, "audio/coin.wav"};      ///< coins paid out
    AssetRef button{AssetKind::AudioClip, "audio/button.wav"};   ///< a button pressed
    AssetRef whoosh{AssetKind::AudioClip, "audio/whoosh.wav"};   ///< a quick swing

    /// Scene fields.
    static void describe(TypeBuilder<FeedbackManager>& b);
    /// Claims the port and finds (or adds) the audio source the one-shots play on.
    void onCreate() override;
    /// Subscribes the win, loss and button events again after a disable.
    void onEnable() override;
    /// Drops the event handlers (the event slots outlive the scene).
    void onDisable() override;

    /// The named sound's clip ("grab", "letGo", "hit", "throw", "win", "lose", "coins",
    /// "button", "whoosh"), or nullptr for a name the game does not have.
    const AssetRef* clipNamed(std::string_view sound) const;

    void SoftVibration() override;
    void WarningVibration() override;
    void HeavyVibration() override;
    void FailureVibration() override;
    void PlaySound(AudioSource& source, const AssetRef& clip) override;
    void LightVibration() override;
    void MediumVibration() override;
    void SelectionVibration() override;
    void ContinuousVibration(float intensity, float sharpness, float seconds) override;
    /// Plays the named sound on this object's source; an unknown name is logged.
    void PlayOneShot(std::string_view sound) override;

    /// OnWin: the win jingle.
    void WinSound();
    /// OnLose: the losing tune.
    void LoseSound();
    /// Any button's click: its press sound.
    void ButtonSound();

  private:
    void subscribe();
    Subscriptions subscriptions_;
    Ref<AudioSource> source_;
};

}  // namespace snoozle
