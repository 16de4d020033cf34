#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace snoozle {

/// Decoded sound: 16-bit samples, interleaved when there is more than one channel. Clips are
/// shared read-only between sources and the mixer (which may read them on the audio thread).
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// Reads a WAV (PCM 16-bit) or OGG Vorbis file, chosen by its extension; throws AudioError
    /// naming the file when it cannot be read.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file);

    /// The name the clip was made with (its asset path for loaded clips).
    const std::string& name() const { return name_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Number of frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    /// Length in seconds.
    double seconds() const { return static_cast<double>(frames()) / sampleRate_; }
    /// The interleaved samples.
    const std::vector<int16_t>& samples() const { return samples_; }
    /// One channel of one frame as -1..1.
    float sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + channel)] * (1.0f / 32768.0f);
    }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace snoozle
