#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace snoozle {

/// Generational id of one playing sound; an id whose sound has ended reads as not playing,
/// even when its slot has been reused.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0: never set
    /// Whether the id was ever given out.
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// Sums playing clips into float frames: each voice is resampled (linear) to the output rate,
/// scaled by its gain and the master gain, added, and the sum is clamped to -1..1. The mixer is
/// not thread-safe: the backend's lock guards it when a device thread pulls from it.
class AudioMixer {
  public:
    /// Starts a clip; returns its voice id (none when the clip is null or empty).
    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    /// Stops a voice at once (harmless when it has ended).
    void stop(VoiceId id);
    /// Whether the voice is still sounding.
    bool playing(VoiceId id) const;
    /// Sets a voice's gain (clamped to 0..1); muting is a gain of 0 that keeps time.
    void setGain(VoiceId id, float gain);
    /// Sets whether a voice loops.
    void setLoop(VoiceId id, bool loop);
    /// Seconds played so far of a voice's clip (0 when it has ended).
    double position(VoiceId id) const;
    /// Scales everything (clamped to 0..1).
    void setMasterGain(float gain);
    /// The master gain.
    float masterGain() const { return master_; }
    /// Number of sounding voices.
    int activeVoices() const;
    /// Renders `frames` interleaved frames of `channels` (1 or 2) at `rate` Hz into out,
    /// advancing every voice; voices that reach their end stop.
    void render(float* out, int frames, int channels, int rate);
    /// Advances every voice by `frames` at `rate` Hz without producing sound.
    void advance(int64_t frames, int rate);

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  ///< in clip frames
        float gain = 1;
        bool loop = false;
        uint32_t generation = 1;
        bool active = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    bool step(Voice& v, double frames);
    void mixVoice(Voice& v, float* out, int frames, int channels, int rate);

    std::vector<Voice> voices_;
    float master_ = 1;
};

}  // namespace snoozle
