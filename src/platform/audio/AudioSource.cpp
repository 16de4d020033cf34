/*
 * Connects a scene object to the sound service. The source keeps voice ids rather than sounds: one
 * for its own clip and a list for one-shots, each stored with its volume scale. Starting a sound
 * records it, then plays it at a gain worked out from volume, mute and scale; later volume or mute
 * changes recompute that gain for the ids held. Ids of ended sounds may linger, since the mixer
 * ignores them.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioError.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"

namespace snoozle {

SNOOZLE_REGISTER(AudioSource);

void AudioSource::describe(TypeBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clipRef_)
        .field("volume", &AudioSource::volume_)
        .field("mute", &AudioSource::mute_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::setClip(const std::string& assetPath) {
    clipRef_.path = assetPath;
    // Drops the clip loaded for the previous path, which clip() would otherwise go on returning.
    clip_.reset();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clipRef_.path.clear();
    clip_ = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSource::clip() {
    // A clip set from code has no path and is returned as it is. After a failed load clip_ stays
    // null, so the next call tries again and logs again.
    if (clip_ || clipRef_.empty()) return clip_;
    try {
        clip_ = AudioSystem::current().clip(clipRef_.path);
    } catch (const AudioError& e) {
        // A missing sound must not stop the game: say which file, play nothing.
        Log::problem("AudioSource on '" + name() + "': " + e.what());
    }
    return clip_;
}

float AudioSource::gainFor(float scale) const {
    // Volume is clamped before scaling, so a scale above 1 can lift a quiet source: 0.4 at scale 2
    // gives 0.8. The mixer caps the result at 1.
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * std::max(0.0f, scale);
}

VoiceId AudioSource::start(const std::shared_ptr<const AudioClip>& clip, float scale, bool loop,
                           bool oneShot) {
    AudioSystem& audio = AudioSystem::current();
    audio.notePlay({name(), clip->name(), oneShot, mute_});
    return audio.play(clip, gainFor(scale), loop);
}

void AudioSource::play() {
    AudioSystem::current().stop(main_);
    // Cleared before the clip is looked up, so a source without a usable clip ends up with no
    // voice.
    main_ = {};
    if (auto c = clip()) main_ = start(c, 1, loop_, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioSystem& audio = AudioSystem::current();
    // Ended one-shots are removed here, when a new one starts, which keeps the list from growing
    // with each play.
    std::erase_if(oneShots_, [&](const auto& v) { return !audio.playing(v.first); });
    oneShots_.emplace_back(start(clip, volumeScale, false, true), volumeScale);
}

void AudioSource::playOneShot(const std::string& assetPath, float volumeScale) {
    try {
        playOneShot(AudioSystem::current().clip(assetPath), volumeScale);
    } catch (const AudioError& e) {
        Log::problem("AudioSource on '" + name() + "': " + e.what());
    }
}

void AudioSource::playOneShot(const AssetRef& clip, float volumeScale) {
    if (!clip.empty()) playOneShot(clip.path, volumeScale);
}

void AudioSource::stop() {
    AudioSystem& audio = AudioSystem::current();
    audio.stop(main_);
    main_ = {};
    for (const auto& v : oneShots_)
        audio.stop(v.first);
    oneShots_.clear();
}

bool AudioSource::isPlaying() {
    return main_ && AudioSystem::current().playing(main_);
}

double AudioSource::time() {
    // An unset id answers 0 without asking for the audio system, which throws when there is none.
    return main_ ? AudioSystem::current().position(main_) : 0.0;
}

void AudioSource::refreshGains() {
    AudioSystem& audio = AudioSystem::current();
    audio.setGain(main_, gainFor(1));
    // Uses the scale stored at the start, so each one-shot keeps its own loudness relative to the
    // source.
    for (const auto& [voice, scale] : oneShots_)
        audio.setGain(voice, gainFor(scale));
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    refreshGains();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    refreshGains();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    AudioSystem::current().setLoop(main_, loop);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace snoozle
