#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace snoozle {

/// The sound device through SDL2: SDL_OpenAudioDevice with a callback that pulls float frames
/// from the mixer on SDL's audio thread; lock()/unlock() are SDL_LockAudioDevice and
/// SDL_UnlockAudioDevice. SDL is loaded at run time (libSDL2-2.0.so.0), so the engine library
/// links without it and a machine without SDL or without a sound device simply has no device.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;


    bool open(AudioMixer& mixer, std::string& error) override;
    void close() override;
    void lock() override;
    void unlock() override;
    std::string name() const override { return driver_.empty() ? "SDL" : "SDL " + driver_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    /// Frames the device has pulled since open (read from any thread).
    int64_t framesPulled() const { return pulled_.load(); }

  private:
    static void callback(void* self, uint8_t* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    std::string driver_;
    std::atomic<int64_t> pulled_{0};
};

}  // namespace snoozle
