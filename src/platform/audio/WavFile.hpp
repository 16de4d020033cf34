#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace snoozle {

/// Our own reader and writer of RIFF WAVE files holding 16-bit PCM, mono or stereo. Other
/// chunks (lists, cues) are skipped; anything else is an AudioError naming the file.
class WavFile {
  public:
    /// Reads a file; the clip is named after the path.
    static AudioClip read(const std::filesystem::path& file);
    /// Decodes WAV bytes; `name` is used for the clip and in error messages.
    static AudioClip decode(const std::vector<uint8_t>& bytes, const std::string& name);
    /// Encodes a clip as a canonical 44-byte-header WAV.
    static std::vector<uint8_t> encode(const AudioClip& clip);
    /// Writes a clip to a file; throws AudioError naming the file when it cannot be written.
    static void write(const std::filesystem::path& file, const AudioClip& clip);
};

}  // namespace snoozle
