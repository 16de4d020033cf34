/*
 * Plays the mixer's output through SDL's default audio device. open starts the audio subsystem,
 * opens the device and unpauses it; from then on SDL runs callback on its own thread, where the
 * mixer fills each buffer and the frames are counted. close undoes this, and both open and the
 * destructor call it first, so one object holds at most one device. Only the mixer's address is
 * kept, so the mixer must outlive the open device.
 */
#include "platform/audio/SdlAudioBackend.hpp"

#include <SDL2/SDL.h>

#include "platform/audio/AudioMixer.hpp"

namespace snoozle {

SdlAudioBackend::~SdlAudioBackend() {
    close();
}

bool SdlAudioBackend::open(AudioMixer& mixer, std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    if (SDL_GetNumAudioDevices(0) == 0) {  // -1 means "unknown": the default device may still open
        error = "no audio output device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The callback dereferences mixer_, so it is set before a device exists that could call it.
    mixer_ = &mixer;
    pulled_ = 0;
    // Only the rate may differ from the request; SDL converts format and channel count itself, so
    // the callback can count on float samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "audio";
    // SDL opens devices paused. The callback reads rate_ and channels_, so they must be stored
    // before this starts it.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::close() {
    // A device_ of 0 means not open, which makes repeated calls harmless. It is also why the
    // failure paths in open quit the subsystem themselves.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_ = nullptr;
}

void SdlAudioBackend::lock() {
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudioBackend::unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo buffer of 4096 bytes holds 4096 / (4 * 2) = 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * backend->channels_);
    // SDL holds the device lock while it runs the callback, so the mixer is ours here.
    backend->mixer_->render(reinterpret_cast<float*>(stream), frames, backend->channels_,
                            backend->rate_);
    backend->pulled_ += frames;
}

}  // namespace snoozle
