/*
 * Turns OGG Vorbis data into an AudioClip by decoding it in one call to stb_vorbis. read() loads
 * the file's bytes and passes them to decode(), which checks the result and copies the samples out
 * of the decoder's buffer. Failures in either step become an AudioError carrying the file or clip
 * name.
 */
#include "platform/audio/OggFile.hpp"

#include <climits>
#include <cstdlib>

#include "platform/audio/AudioError.hpp"
#include "platform/core/DataFile.hpp"

// The decoder is third-party code compiled here; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
// Leaves out the decoder's FILE-based functions; input here comes from memory.
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace snoozle {

AudioClip OggFile::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    // stb_vorbis takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw AudioError(name, "file is too large");
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &data);
    // A negative count is the decoder's error result; zero frames with a buffer still makes an
    // empty clip.
    if (frames < 0 || !data) throw AudioError(name, "not a readable OGG Vorbis file");
    if (channels < 1 || channels > 2) {
        // The decoder allocates this buffer with malloc and leaves it to the caller, so it is
        // freed before throwing.
        std::free(data);
        throw AudioError(name, std::to_string(channels) + " channels (only mono and stereo)");
    }
    // The count is per channel: 100 stereo frames copy 200 samples.
    std::vector<int16_t> samples(data, data + static_cast<size_t>(frames) * channels);
    std::free(data);
    return AudioClip(name, rate, channels, std::move(samples));
}

AudioClip OggFile::read(const std::filesystem::path& file) {
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) throw AudioError(file.string(), "cannot open the file (" + why + ")");
    return decode(std::vector<uint8_t>(text->begin(), text->end()), file.string());
}

}  // namespace snoozle
