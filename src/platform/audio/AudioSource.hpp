#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Component.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

/// Plays clips from an object. play() starts the source's own clip (restarting it); one-shots
/// play over it and over each other. Volume and mute apply at once to everything the source
/// plays; a muted source keeps time. Disabling or destroying the source stops its sounds.
class AudioSource : public Component {
    SNOOZLE_COMPONENT(AudioSource, Component)
  public:
    /// Scene fields: clip (asset path), volume, mute, loop, playOnAwake.
    static void describe(TypeBuilder<AudioSource>& b);

    /// The source's clip as an asset path ("" when none or set from code).
    const std::string& clipPath() const { return clipRef_.path; }
    /// Sets the clip by asset path; it loads on first play.
    void setClip(const std::string& assetPath);
    /// Sets the clip directly.
    void setClip(std::shared_ptr<const AudioClip> clip);
    /// The clip, loading it if needed; null when none is set or it cannot be read (logged).
    std::shared_ptr<const AudioClip> clip();

    /// Starts the clip from the beginning (stopping the previous play of it).
    void play();
    /// Plays a clip once over whatever is playing, at volume x volumeScale; a null clip does
    /// nothing.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    /// playOneShot by asset path (an unreadable file is logged and plays nothing).
    void playOneShot(const std::string& assetPath, float volumeScale = 1);
    /// playOneShot of a clip field; an empty one does nothing.
    void playOneShot(const AssetRef& clip, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void stop();
    /// Whether the source's own clip (not a one-shot) is playing.
    bool isPlaying();
    /// Seconds played of the source's clip.
    double time();

    /// 0..1 (values outside are clamped when sound is made).
    float volume() const { return volume_; }
    /// Changes the volume of everything playing too.
    void setVolume(float volume);
    /// Whether the source is muted.
    bool mute() const { return mute_; }
    /// Mutes or unmutes everything playing too.
    void setMute(bool mute);
    /// Whether play() loops.
    bool loop() const { return loop_; }
    /// Changes looping, also of the clip playing now.
    void setLoop(bool loop);
    /// Whether the clip starts when the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    /// Sets playOnAwake.
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void onEnable() override;
    void onDisable() override;

  private:
    float gainFor(float scale) const;
    void refreshGains();
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float scale, bool loop,
                  bool oneShot);

    AssetRef clipRef_{AssetKind::AudioClip};
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::shared_ptr<const AudioClip> clip_;
    VoiceId main_;
    std::vector<std::pair<VoiceId, float>> oneShots_;  ///< voice and its volume scale
};

}  // namespace snoozle
