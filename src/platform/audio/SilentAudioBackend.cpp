/*
 * Stands in for a sound device by pulling frames from the mixer as time is reported to it. open
 * stores the mixer and resets the clock; advance turns elapsed seconds into frames, renders them
 * into a scratch buffer and keeps only their peak. Before open and after close, advance renders
 * nothing.
 */
#include "platform/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.hpp"

namespace snoozle {
namespace {
constexpr int kChunkFrames = 1024;
}

SilentAudioBackend::SilentAudioBackend(int rate, int channels)
    : rate_(std::max(1, rate)), channels_(std::clamp(channels, 1, 2)) {}

bool SilentAudioBackend::open(AudioMixer& mixer, std::string&) {
    mixer_ = &mixer;
    seconds_ = 0;
    rendered_ = 0;
    scratch_.assign(static_cast<size_t>(kChunkFrames * channels_), 0.0f);
    return true;
}

void SilentAudioBackend::close() {
    mixer_ = nullptr;
}

void SilentAudioBackend::advance(double seconds) {
    peak_ = 0;
    if (!mixer_ || seconds <= 0) return;
    // Whole frames due since open, so that rounding never drifts over a long run.
    seconds_ += seconds;
    // At 22050 Hz, three steps of 0.016 s give 353, 353 and 352 frames, because the running totals
    // round to 353, 706 and 1058.
    int64_t due = static_cast<int64_t>(std::llround(seconds_ * rate_)) - rendered_;
    while (due > 0) {
        // The scratch buffer holds kChunkFrames frames, so 2500 due frames are rendered as 1024,
        // 1024 and 452.
        const int n = static_cast<int>(std::min<int64_t>(due, kChunkFrames));
        mixer_->render(scratch_.data(), n, channels_, rate_);
        for (int i = 0; i < n * channels_; ++i)
            peak_ = std::max(peak_, std::fabs(scratch_[i]));
        rendered_ += n;
        due -= n;
    }
}

}  // namespace snoozle
