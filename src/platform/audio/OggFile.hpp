#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace snoozle {

/// Reads OGG Vorbis files through stb_vorbis (Debian's libstb-dev, already a dependency for
/// fonts and images), decoded whole at load: our clips are short.
class OggFile {
  public:
    /// Reads a file; the clip is named after the path. Throws AudioError naming the file.
    static AudioClip read(const std::filesystem::path& file);
    /// Decodes OGG Vorbis bytes; `name` is used for the clip and in error messages.
    static AudioClip decode(const std::vector<uint8_t>& bytes, const std::string& name);
};

}  // namespace snoozle
