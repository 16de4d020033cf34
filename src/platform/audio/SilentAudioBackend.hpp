#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace snoozle {

/// The output when there is no device (headless runs, CI): it mixes each frame's worth of
/// sound into a scratch buffer and drops it, so playback positions advance with the frame time
/// and sounds end when they would on a device.
class SilentAudioBackend : public AudioBackend {
  public:
    /// An output of `rate` Hz and `channels` channels.
    explicit SilentAudioBackend(int rate = 22050, int channels = 2);
    bool open(AudioMixer& mixer, std::string& error) override;
    void close() override;
    void advance(double seconds) override;
    std::string name() const override { return "silent"; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    /// Frames mixed since open.
    int64_t framesRendered() const { return rendered_; }
    /// Largest absolute sample of the last advance (0 when it was silent).
    float lastPeak() const { return peak_; }

  private:
    AudioMixer* mixer_ = nullptr;
    int rate_;
    int channels_;
    double seconds_ = 0;
    int64_t rendered_ = 0;
    float peak_ = 0;
    std::vector<float> scratch_;
};

}  // namespace snoozle
