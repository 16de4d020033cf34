/*
 * Turns sound files into decoded clips and checks the format of each clip as it is built. Loading
 * picks a reader by file extension, and whatever the reader returns is moved into a shared
 * read-only clip.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioError.hpp"
#include "platform/audio/OggFile.hpp"
#include "platform/audio/WavFile.hpp"

namespace snoozle {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    // Later code divides by both values, so a clip with a zero rate or channel count must not come
    // into being.
    if (sampleRate_ <= 0 || channels_ < 1 || channels_ > 2)
        throw AudioError(name_, "unsupported format (" + std::to_string(channels_) +
                                    " channels at " + std::to_string(sampleRate_) + " Hz)");
    // Drops a trailing partial frame: 7 stereo samples become 6, which is 3 whole frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return std::make_shared<const AudioClip>(WavFile::read(file));
    if (ext == ".ogg") return std::make_shared<const AudioClip>(OggFile::read(file));
    throw AudioError(file.string(), "unknown sound format '" + ext + "' (use .wav or .ogg)");
}

}  // namespace snoozle
