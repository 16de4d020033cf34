/*
 * Converts between WAV bytes and AudioClip in both directions. Reading walks the chunks in file
 * order, remembers the format from the fmt chunk and returns as soon as a data chunk is decoded,
 * so fmt has to come first. Writing builds the whole file in memory with a fixed header and then
 * stores it. Numbers are assembled byte by byte, lowest first, so the result does not depend on
 * the machine's byte order.
 */
#include "platform/audio/WavFile.hpp"

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/audio/AudioError.hpp"
#include "platform/core/DataFile.hpp"

namespace snoozle {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
// into an int's sign bit. The caller must have checked that four bytes are there.
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
// Writes the low byte first: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

struct Format {
    uint16_t code = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// Checks the fmt chunk; returns the reason it is unusable, or nothing.
std::optional<std::string> formatProblem(const Format& f) {
    // The format code is tested first, so a file in another encoding is reported as such rather
    // than by its bit depth.
    if (f.code != kFormatPcm)
        return "sample format " + std::to_string(f.code) + " is not PCM (save as 16-bit PCM)";
    if (f.bits != 16) return std::to_string(f.bits) + "-bit samples (only 16-bit PCM is read)";
    if (f.channels < 1 || f.channels > 2)
        return std::to_string(f.channels) + " channels (only mono and stereo are read)";
    if (f.rate == 0) return "a sample rate of 0";
    return std::nullopt;
}

Format readFormat(const uint8_t* p, uint32_t size, const std::string& name) {
    // The fields read below end at byte 16, so a shorter chunk would be read past its end.
    if (size < 16) throw AudioError(name, "fmt chunk is too short");
    // Bytes 8 to 13 hold the byte rate and block size, which are skipped because they follow from
    // the other fields.
    Format f{u16(p), u16(p + 2), u32(p + 4), u16(p + 14)};
    // The extensible header carries the real format code in its sub-format GUID.
    if (f.code == kFormatExtensible && size >= 26) f.code = u16(p + 24);
    if (auto problem = formatProblem(f)) throw AudioError(name, *problem);
    return f;
}

}  // namespace

AudioClip WavFile::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    // The RIFF tag, a size and the WAVE tag take 12 bytes. That size is not consulted; the
    // vector's length bounds the reads.
    if (bytes.size() < 12) throw AudioError(name, "too short to be a WAV file");
    const uint8_t* b = bytes.data();
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        throw AudioError(name, "not a WAV file (no RIFF/WAVE header)");
    std::optional<Format> format;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = b + pos;
        const uint32_t size = u32(chunk + 4);
        // The loop condition guarantees 8 header bytes, so this cannot wrap below zero. In a
        // 44-byte file with a chunk at 36 it is 0.
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) throw AudioError(name, "fmt chunk is cut short");
            // A second fmt chunk ahead of the data replaces the first.
            format = readFormat(chunk + 8, size, name);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) throw AudioError(name, "data chunk comes before the fmt chunk");
            if (size > available)
                throw AudioError(name, "data chunk is cut short (declares " + std::to_string(size) +
                                           " bytes, holds " + std::to_string(available) + ")");
            // An odd last byte is dropped: a size of 5 gives 2 samples.
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(u16(chunk + 8 + 2 * i));
            return AudioClip(name, static_cast<int>(format->rate), format->channels,
                             std::move(samples));
        }
        pos += 8 + size + (size & 1u);  // chunks are padded to even sizes
    }
    // Reached when the chunks run out without data; the message tells whether a format was found
    // on the way.
    throw AudioError(name, format ? "no data chunk" : "no fmt chunk");
}

AudioClip WavFile::read(const std::filesystem::path& file) {
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) throw AudioError(file.string(), "cannot open the file (" + why + ")");
    return decode(std::vector<uint8_t>(text->begin(), text->end()), file.string());
}

std::vector<uint8_t> WavFile::encode(const AudioClip& clip) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data
    // header, plus the samples. Two stereo frames are 8 bytes of data, so 44 here and 52 for the
    // file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    // Samples are two bytes each, so the size is even and no pad byte follows.
    put32(out, dataBytes);
    for (int16_t s : clip.samples())
        put16(out, static_cast<uint16_t>(s));
    return out;
}

void WavFile::write(const std::filesystem::path& file, const AudioClip& clip) {
    // Encoding comes before opening, so an existing file is truncated only once the new bytes are
    // ready.
    const std::vector<uint8_t> bytes = encode(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw AudioError(file.string(), "cannot write the file");
}

}  // namespace snoozle
