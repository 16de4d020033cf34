/*
 * Checks that sound files turn into the right samples, and that bad ones fail with an AudioError
 * naming the file and the cause. WAV data is mostly made in memory with WavFile::encode, then
 * damaged or extended at fixed byte offsets before it is decoded, so those tests depend on the
 * encoder's plain 44-byte header. Ogg decoding and the game's own sounds are read from files in
 * the source tree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioError.hpp"
#include "platform/audio/WavFile.hpp"

namespace snoozle::test {
namespace {
namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side from overwriting each
// other's files. Creating a folder that already exists is no error, so each test can call this
// freely.
fs::path scratchDir() {
    fs::path dir = fs::temp_directory_path() / ("snoozle-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps bytes that look like line ends unchanged, and the temporary stream is closed
// before the function returns, so the file can be loaded straight away.
void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipTest, WavRoundTripKeepsFormatAndEverySample) {
    std::vector<int16_t> samples;
    // A ramp from -32000 to 300 * 211 - 32000 = 31300, within the 16-bit range; the two extremes
    // are added after it to catch clipping or a lost sign. That makes 303 samples.
    for (int i = 0; i < 301; ++i)
        samples.push_back(static_cast<int16_t>(i * 211 - 32000));
    samples.push_back(32767);
    samples.push_back(-32768);
    const AudioClip original("made", 22050, 1, samples);
    const fs::path file = scratchDir() / "round.wav";
    WavFile::write(file, original);

    auto loaded = AudioClip::load(file);
    EXPECT_EQ(loaded->name(), file.string());
    EXPECT_EQ(loaded->sampleRate(), 22050);
    EXPECT_EQ(loaded->channels(), 1);
    EXPECT_EQ(loaded->samples(), samples);
    EXPECT_NEAR(loaded->seconds(), samples.size() / 22050.0, 1e-9);

    // Samples are interleaved, so four values on two channels are two frames.
    const AudioClip stereo("st", 44100, 2, {1, -1, 2, -2});
    const AudioClip back = WavFile::decode(WavFile::encode(stereo), "mem");
    EXPECT_EQ(back.channels(), 2);
    EXPECT_EQ(back.frames(), 2);
    EXPECT_EQ(back.samples(), stereo.samples());
}

TEST(AudioClipTest, ExtraChunksBeforeTheDataAreSkipped) {
    std::vector<uint8_t> bytes = WavFile::encode(AudioClip("x", 8000, 1, {7, 8, 9}));
    // Insert an odd-sized LIST chunk (padded to even) after the fmt chunk.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the fmt chunk ends: 12 bytes of RIFF header, 8 of chunk header, 16 of
    // format. The new chunk declares 3 bytes but takes up 4, so a reader that skips just the
    // declared size lands on the padding byte and misses the data chunk.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    EXPECT_EQ(WavFile::decode(bytes, "list").samples(), (std::vector<int16_t>{7, 8, 9}));
}

struct BrokenWav {
    // Serves as file name and as test name, so it may hold letters, digits and underscores but no
    // spaces or dashes.
    const char* name;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*damage)(std::vector<uint8_t>&);
    const char* reason;  // part of the message after the file name
};

class AudioClipBroken : public ::testing::TestWithParam<BrokenWav> {};

// Every case starts from a valid file of 52 bytes, 44 of header and 8 of samples, so the one
// change made by damage is the sole cause of the error.
TEST_P(AudioClipBroken, ErrorNamesTheFileAndTheReason) {
    std::vector<uint8_t> bytes = WavFile::encode(AudioClip("x", 22050, 1, {1, 2, 3, 4}));
    GetParam().damage(bytes);
    const fs::path file = scratchDir() / (std::string(GetParam().name) + ".wav");
    writeBytes(file, bytes);
    try {
        AudioClip::load(file);
        FAIL() << "no error for " << GetParam().name;
    } catch (const AudioError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a prefix check.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// The offsets follow the WAV header: 12 is the fmt chunk's name, 20 the format tag, 22 the channel
// count, 34 the bits per sample. Cutting 3 bytes leaves 5 of the 8 that the data chunk declares,
// while cutting to 36 ends the file right after fmt.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioClipBroken,
    ::testing::Values(
        BrokenWav{"empty", [](auto& b) { b.clear(); }, "too short"},
        BrokenWav{"not_riff", [](auto& b) { std::memcpy(b.data(), "RIFX", 4); }, "not a WAV file"},
        BrokenWav{"float_format", [](auto& b) { b[20] = 3; }, "not PCM"},
        BrokenWav{"eight_bit", [](auto& b) { b[34] = 8; }, "8-bit samples"},
        BrokenWav{"six_channels", [](auto& b) { b[22] = 6; }, "6 channels"},
        BrokenWav{"cut_short", [](auto& b) { b.resize(b.size() - 3); }, "data chunk is cut short"},
        BrokenWav{"no_data", [](auto& b) { b.resize(36); }, "no data chunk"},
        BrokenWav{"no_fmt", [](auto& b) { std::memcpy(b.data() + 12, "junk", 4); },
                  "data chunk comes before the fmt chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipTest, MissingFilesAndUnknownFormatsAreNamed) {
    const fs::path missing = scratchDir() / "nope.wav";
    EXPECT_THROW(
        {
            try {
                AudioClip::load(missing);
            } catch (const AudioError& e) {
                EXPECT_EQ(std::string(e.what()),
                          missing.string() + ": cannot open the file (there is no such file)");
                // Passed on after the message check, because the outer EXPECT_THROW has to see the
                // exception too.
                throw;
            }
        },
        AudioError);
    EXPECT_THROW(AudioClip::load(scratchDir() / "song.mp3"), AudioError);
}

TEST(AudioClipTest, OggVorbisDecodes) {
    auto clip = AudioClip::load(fs::path(SNOOZLE_TEST_DIR) / "platform/audio/fixtures/tone.ogg");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->seconds(), 0.25, 0.01);
    int16_t peak = 0;
    for (int16_t s : clip->samples())
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    // Half of full scale is about 16400, so 8000 leaves ample room for what lossy coding does to
    // the peak.
    EXPECT_GT(peak, 8000) << "a -6 dB tone, not silence";
    // Starts with the right Ogg signature but holds no stream behind it, so the failure has to
    // come from decoding and not from the file's extension.
    const fs::path fake = scratchDir() / "fake.ogg";
    writeBytes(fake, {'O', 'g', 'g', 'S', 0, 1, 2});
    EXPECT_THROW(AudioClip::load(fake), AudioError);
}

// Guards the shipped assets themselves: at 22050 Hz the limits mean more than 441 and fewer than
// 44100 frames, which catches an empty export or one at the wrong rate.
TEST(AudioClipTest, GameSoundsAreShortMonoClips) {
    const fs::path dir = fs::path(SNOOZLE_TEST_DIR) / "../assets/audio";
    for (const char* name : {"pop", "whoosh", "snore", "coin", "win", "tap", "thud"}) {
        auto clip = AudioClip::load(dir / (std::string(name) + ".wav"));
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->sampleRate(), 22050) << name;
        EXPECT_GT(clip->seconds(), 0.02) << name;
        EXPECT_LT(clip->seconds(), 2.0) << name;
    }
}

}  // namespace
}  // namespace snoozle::test
