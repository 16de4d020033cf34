/*
 * Mixes voices held in reusable slots. Starting a sound fills an idle slot and hands out its index
 * and generation; the other calls look that pair up again, and a pair that no longer matches is
 * ignored. Rendering and silent advancing both move a voice through the same step, so a sound ends
 * or wraps by the same rule with or without output. Ending a voice frees its slot but leaves it in
 * the vector, which keeps indices valid and lets the loops run on.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace snoozle {

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    if (!clip || clip->frames() == 0) return {};
    auto slot =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    // The vector grows only when no slot is idle. A new slot starts at generation 1, so its id
    // differs from the unset id, whose generation is 0.
    if (slot == voices_.end()) slot = voices_.insert(voices_.end(), Voice{});
    slot->clip = std::move(clip);
    slot->position = 0;
    slot->gain = std::clamp(gain, 0.0f, 1.0f);
    slot->loop = loop;
    slot->active = true;
    return {static_cast<uint32_t>(slot - voices_.begin()), slot->generation};
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

void AudioMixer::stop(VoiceId id) {
    if (Voice* v = find(id)) {
        v->active = false;
        v->clip.reset();
        // Makes every id given out for the ended sound stale, so the next sound in this slot
        // cannot be stopped or changed through an old id.
        ++v->generation;
    }
}

bool AudioMixer::playing(VoiceId id) const {
    return find(id) != nullptr;
}

void AudioMixer::setGain(VoiceId id, float gain) {
    if (Voice* v = find(id)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
    if (Voice* v = find(id)) v->loop = loop;
}

double AudioMixer::position(VoiceId id) const {
    const Voice* v = find(id);
    // Counts within the current pass: for a looping voice it starts over at each wrap.
    return v ? v->position / v->clip->sampleRate() : 0.0;
}

void AudioMixer::setMasterGain(float gain) {
    master_ = std::clamp(gain, 0.0f, 1.0f);
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Moves a voice on by `frames` clip frames; returns false (and frees it) when it ended.
bool AudioMixer::step(Voice& v, double frames) {
    v.position += frames;
    const auto length = static_cast<double>(v.clip->frames());
    // Resampling steps are inexact; a voice within a millionth of a frame of its end is done.
    if (v.position < length - 1e-6) return true;
    if (v.loop) {
        // Carries the overshoot into the next pass to keep the rhythm: at length 100, position
        // 100.5 becomes 0.5.
        v.position = std::max(0.0, std::fmod(v.position, length));
        return true;
    }
    stop({static_cast<uint32_t>(&v - voices_.data()), v.generation});
    return false;
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames, int channels, int rate) {
    const AudioClip& clip = *v.clip;
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz moves 0.5 each time, so position
    // 1.5 blends frames 1 and 2 equally.
    const double stepFrames = static_cast<double>(clip.sampleRate()) / rate;
    const int64_t length = clip.frames();
    const float gain = v.gain * master_;
    for (int f = 0; f < frames; ++f) {
        const auto i0 = static_cast<int64_t>(v.position);
        int64_t i1 = i0 + 1;
        // The last frame has no successor: a loop blends towards its first frame, a single play
        // repeats the last one.
        if (i1 >= length) i1 = v.loop ? 0 : length - 1;
        const auto t = static_cast<float>(v.position - static_cast<double>(i0));
        auto at = [&](int ch) { return clip.sample(i0, ch) * (1 - t) + clip.sample(i1, ch) * t; };
        for (int c = 0; c < channels; ++c) {
            // Mono clips feed every channel; a stereo clip on a mono output is averaged.
            const float s = clip.channels() == 1 ? at(0)
                            : channels == 1      ? 0.5f * (at(0) + at(1))
                                                 : at(c);
            out[f * channels + c] += s * gain;
        }
        // Must leave at once when the voice ends, because step has released the voice's hold on
        // the clip that the local reference points to.
        if (!step(v, stepFrames)) return;
    }
}

void AudioMixer::render(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels, 0.0f);
    for (Voice& v : voices_)
        if (v.active) mixVoice(v, out, frames, channels, rate);
    // Clamps only after all voices are summed: two at 0.8 give 1.6, which becomes 1.
    for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(int64_t frames, int rate) {
    for (Voice& v : voices_)
        if (v.active) step(v, static_cast<double>(frames) * v.clip->sampleRate() / rate);
}

}  // namespace snoozle
