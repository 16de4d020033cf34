/*
 * Checks the mixer's arithmetic and the life of its voices without an audio device, by rendering
 * into plain float buffers. Clips of one constant value make the expected output a short sum, and
 * a clip rate of 100 Hz turns frame counts into easy times. Table-driven cases cover gains and
 * clamping; separate tests cover resampling, looping, reuse of voice slots and channel layouts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.hpp"

namespace snoozle::test {
namespace {

// The level is cut to a whole 16-bit step, which stays well within the 1e-3 that the tests allow.
std::shared_ptr<const AudioClip> constantClip(float level, int frames, int rate = 100) {
    const auto s = static_cast<int16_t>(level * 32767.0f);
    return std::make_shared<const AudioClip>("const", rate, 1, std::vector<int16_t>(frames, s));
}

struct MixCase {
    const char* name;
    std::vector<float> levels;  // one constant mono clip per entry
    std::vector<float> gains;
    float master;
    float expected;  // every output sample
};

class AudioMixerSums : public ::testing::TestWithParam<MixCase> {};

TEST_P(AudioMixerSums, SumsScalesAndClamps) {
    const MixCase& c = GetParam();
    AudioMixer mixer;
    mixer.setMasterGain(c.master);
    for (size_t i = 0; i < c.levels.size(); ++i)
        mixer.play(constantClip(c.levels[i], 50), c.gains[i], false);
    // The filler of 99 exposes samples that render leaves unwritten, which matters most when no
    // voice plays. Ten frames at 100 Hz are 0.1 s of the 0.5 s clips, so no voice ends during the
    // check.
    std::vector<float> out(2 * 10, 99.0f);
    mixer.render(out.data(), 10, 2, 100);
    for (float s : out)
        EXPECT_NEAR(s, c.expected, 1e-3) << c.name;
}

// Expected values are the sum of level times gain, times the master gain, clamped to -1..1: the
// master case is (0.5 + 0.25) * 0.5 = 0.375, and two voices of 0.75 reach 1.5 and are cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioMixerSums,
    ::testing::Values(MixCase{"silence", {}, {}, 1, 0},
                      MixCase{"one voice", {0.25f}, {1}, 1, 0.25f},
                      MixCase{"two voices add", {0.25f, 0.5f}, {1, 1}, 1, 0.75f},
                      MixCase{"per-voice gain", {0.5f, 0.5f}, {0.5f, 0}, 1, 0.25f},
                      MixCase{"master gain", {0.5f, 0.25f}, {1, 1}, 0.5f, 0.375f},
                      MixCase{"clamped high", {0.75f, 0.75f}, {1, 1}, 1, 1.0f},
                      MixCase{"clamped low", {-0.75f, -0.75f}, {1, 1}, 1, -1.0f},
                      MixCase{"opposites cancel", {0.5f, -0.5f}, {1, 1}, 1, 0.0f},
                      MixCase{"gain above 1 reads as 1", {0.5f}, {3}, 1, 0.5f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "per-voice gain"
        // becomes "per_voice_gain".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AudioMixerTest, ResamplesToTheOutputRateAndEndsAfterTheClip) {
    AudioMixer mixer;
    VoiceId v = mixer.play(constantClip(0.5f, 100, 100), 1, false);  // one second
    std::vector<float> out(300);
    mixer.render(out.data(), 299, 1, 300);  // just short of a second at 300 Hz
    EXPECT_TRUE(mixer.playing(v));
    EXPECT_NEAR(out[298], 0.5f, 1e-3);
    // The clip spans 300 output frames, so the first of these two is its last and the second lies
    // past the end. That slot still held 0.5 from the first render, so render must write the
    // silence.
    mixer.render(out.data(), 2, 1, 300);
    EXPECT_FALSE(mixer.playing(v));
    EXPECT_EQ(out[1], 0.0f) << "nothing after the end";
}

TEST(AudioMixerTest, LoopsWrapAndStoppedIdsStayDeadAfterSlotReuse) {
    AudioMixer mixer;
    VoiceId looped = mixer.play(constantClip(0.1f, 10), 1, true);
    // Ten seconds pass over a clip of 0.1 s, so the voice wraps many times without rendering a
    // sample.
    mixer.advance(1000, 100);
    EXPECT_TRUE(mixer.playing(looped));
    mixer.stop(looped);
    VoiceId next = mixer.play(constantClip(0.1f, 10), 1, false);
    // With equal indices, a VoiceId must carry something more than the slot to tell the old voice
    // from the new.
    EXPECT_EQ(next.index, looped.index) << "slot reused";
    EXPECT_FALSE(mixer.playing(looped)) << "old id reads as ended";
    EXPECT_TRUE(mixer.playing(next));
    mixer.stop(looped);
    EXPECT_TRUE(mixer.playing(next)) << "stopping an old id leaves the new voice alone";
}

TEST(AudioMixerTest, StereoClipsKeepTheirSidesAndFoldToMono) {
    auto clip = std::make_shared<const AudioClip>(
        "lr", 100, 2, std::vector<int16_t>{16384, -8192, 16384, -8192, 16384, -8192});
    AudioMixer mixer;
    mixer.play(clip, 1, false);
    float stereo[2];
    mixer.render(stereo, 1, 2, 100);
    EXPECT_NEAR(stereo[0], 0.5f, 1e-3);
    EXPECT_NEAR(stereo[1], -0.25f, 1e-3);
    float mono;
    // This render goes on with the second frame, which equals the first; mono is the mean of the
    // sides, (0.5 - 0.25) / 2 = 0.125.
    mixer.render(&mono, 1, 1, 100);
    EXPECT_NEAR(mono, 0.125f, 1e-3);
}

}  // namespace
}  // namespace snoozle::test
