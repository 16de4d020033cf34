/*
 * Puts one mixer behind the engine's sound calls and keeps one output attached to it. Requests
 * that touch the mixer go through locked(), because a device output may be pulling frames on its
 * own thread. The clip cache, asset root and play log sit outside that lock. The per-frame step
 * hands elapsed real time to the current output.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/AssetsFolder.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(AudioSystem, 600);

namespace {
constexpr size_t kMaxPlays = 1000;
}

// Installs an output at once, since locked() and sampleInput() dereference backend_ without a null
// check.
AudioSystem::AudioSystem() {
    useBackend(std::make_unique<SilentAudioBackend>());
}

AudioSystem::~AudioSystem() {
    if (backend_) backend_->close();
}

AudioSystem& AudioSystem::current() {
    auto* s = Engine::current().system<AudioSystem>();
    if (!s) throw NullReferenceError("the engine has no audio system");
    return *s;
}

// Runs fn with the device thread kept out of the mixer.
template <class F>
auto AudioSystem::locked(F&& fn) {
    // Unlocking in a destructor releases the mixer after the result is computed, and also when fn
    // throws. The lambdas talk to mixer_ directly rather than to this class's public methods,
    // which would lock a second time.
    struct Guard {
        AudioBackend& b;
        explicit Guard(AudioBackend& backend) : b(backend) { b.lock(); }
        ~Guard() { b.unlock(); }
    } guard(*backend_);
    return fn();
}

bool AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
    // The old output closes before the new one opens, so two outputs don't pull from the same
    // mixer.
    if (backend_) backend_->close();
    std::string error;
    if (backend && backend->open(mixer_, error)) {
        backend_ = std::move(backend);
        return true;
    }
    // A null backend skips both the open and the log line, yet still ends on the silent output
    // with a false result.
    if (backend)
        Log::write("Audio: no " + backend->name() + " output (" + error + "), playing silently");
    backend_ = std::make_unique<SilentAudioBackend>();
    backend_->open(mixer_, error);
    return false;
}

bool AudioSystem::useDevice() {
    return useBackend(std::make_unique<SdlAudioBackend>());
}

std::filesystem::path AudioSystem::assetRoot() const {
    return root_.empty() ? buildAssetsFolder() : root_;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& assetPath) {
    // The key is the path string as given, so two spellings of one file load twice, and a later
    // setAssetRoot does not affect entries already cached.
    if (auto it = clips_.find(assetPath); it != clips_.end()) return it->second;
    const std::filesystem::path file = std::filesystem::path(assetPath).is_absolute()
                                           ? std::filesystem::path(assetPath)
                                           : assetRoot() / assetPath;
    // A failed load throws before the emplace, so nothing is remembered and the next request tries
    // the file again.
    auto loaded = AudioClip::load(file);
    clips_.emplace(assetPath, loaded);
    return loaded;
}

VoiceId AudioSystem::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    return locked([&] { return mixer_.play(std::move(clip), gain, loop); });
}

void AudioSystem::stop(VoiceId id) {
    locked([&] { mixer_.stop(id); });
}

// Queries lock too, because rendering moves positions and ends voices.
bool AudioSystem::playing(VoiceId id) {
    return locked([&] { return mixer_.playing(id); });
}

double AudioSystem::position(VoiceId id) {
    return locked([&] { return mixer_.position(id); });
}

void AudioSystem::setGain(VoiceId id, float gain) {
    locked([&] { mixer_.setGain(id, gain); });
}

void AudioSystem::setLoop(VoiceId id, bool loop) {
    locked([&] { mixer_.setLoop(id, loop); });
}

void AudioSystem::setMasterVolume(float volume) {
    locked([&] { mixer_.setMasterGain(volume); });
}

float AudioSystem::masterVolume() {
    return locked([&] { return mixer_.masterGain(); });
}

int AudioSystem::activeVoices() {
    return locked([&] { return mixer_.activeVoices(); });
}

void AudioSystem::notePlay(AudioPlay play) {
    // With 1000 entries stored, the next play drops the oldest first, so the count stays at 1000.
    if (plays_.size() >= kMaxPlays) plays_.erase(plays_.begin());
    plays_.push_back(std::move(play));
}

void AudioSystem::sampleInput() {
    backend_->advance(Time::unscaledDeltaTime());
}

}  // namespace snoozle
