#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// One sound started by a source, kept for tests and traces.
struct AudioPlay {
    std::string source;  ///< the source's object name
    std::string clip;    ///< the clip's name (its asset path)
    bool oneShot = false;
    bool muted = false;
};

/// The engine's sound service: owns the mixer and its output, and the clip cache. It starts on
/// the silent output, so headless runs and CI never touch a device; a window asks for the
/// device with useDevice(), which falls back to silence when there is none. Sound runs on
/// real time: the time scale does not slow it, and the silent output is advanced with the
/// unscaled frame time in the input step of each frame.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    /// The running engine's audio system; throws NullReferenceError when there is none.
    static AudioSystem& current();

    /// Tries the sound device; on failure logs why and stays (or goes back) on the silent
    /// output. Returns whether a device plays.
    bool useDevice();
    /// Replaces the output (tests); a backend that fails to open is replaced by silence.
    bool useBackend(std::unique_ptr<AudioBackend> backend);
    /// The current output.
    AudioBackend& backend() { return *backend_; }

    /// Folder that clip asset paths are relative to (the running build's until set).
    void setAssetRoot(std::filesystem::path root) { root_ = std::move(root); }
    /// The asset folder: the one set, else buildAssetsFolder().
    std::filesystem::path assetRoot() const;
    /// The clip at an asset path, loaded once and shared; throws AudioError naming the file
    /// (every time it is asked for) when it cannot be read.
    std::shared_ptr<const AudioClip> clip(const std::string& assetPath);

    /// Starts a sound; see AudioMixer::play.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    /// Stops a sound.
    void stop(VoiceId id);
    /// Whether a sound is still playing.
    bool playing(VoiceId id);
    /// Seconds played of a sound.
    double position(VoiceId id);
    /// Changes a sound's gain.
    void setGain(VoiceId id, float gain);
    /// Changes whether a sound loops.
    void setLoop(VoiceId id, bool loop);
    /// Scales all sound (0..1).
    void setMasterVolume(float volume);
    /// The scale on all sound (0..1).
    float masterVolume();
    /// Number of sounds playing.
    int activeVoices();

    /// Records a play (sources call this).
    void notePlay(AudioPlay play);
    /// The plays recorded since the last clearPlays (at most the last 1000).
    const std::vector<AudioPlay>& plays() const { return plays_; }
    /// Forgets the recorded plays.
    void clearPlays() { plays_.clear(); }

    void sampleInput() override;

  private:
    template <class F>
    auto locked(F&& fn);

    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path root_;  ///< empty: found on first use
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<AudioPlay> plays_;
};

}  // namespace snoozle
