// The committed voice lines keep the form the cinematics and the mixer rely on: every line of
// levels 1 to 3 is there, readable by our WAV reader, mono 22050 Hz, shorter than 3 s, levelled
// to -1 dBFS and trimmed (sound right at both ends, no leading or trailing silence).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace snoozle {
namespace {

const std::string kVoices = std::string(SNOOZLE_TEST_DIR) + "/../assets/audio/voice/";

// The loudest sample among frames [from, to), as 0..1.
float peak(const AudioClip& clip, int64_t from, int64_t to) {
    float p = 0;
    for (int64_t f = std::max<int64_t>(from, 0); f < std::min(to, clip.frames()); ++f)
        p = std::max(p, std::abs(clip.sample(f, 0)));
    return p;
}

TEST(VoiceClipsTest, EveryLineIsAShortLevelledTrimmedMonoClip) {
    const char* kLines[] = {"level1_path", "level1_other", "level1_reply", "level1_end",
                            "level2_path", "level2_other", "level2_reply", "level2_end",
                            "level3_path", "level3_other", "level3_reply", "level3_end"};
    const float kMinusOneDb = std::pow(10.0f, -1.0f / 20.0f);
    for (const char* line : kLines) {
        SCOPED_TRACE(line);
        const auto clip = AudioClip::load(kVoices + line + ".wav");
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->seconds(), 0.5);
        EXPECT_LT(clip->seconds(), 3.0);
        EXPECT_NEAR(peak(*clip, 0, clip->frames()), kMinusOneDb, 0.02f);
        const int64_t edge = clip->sampleRate() / 20;  // 50 ms at each end
        EXPECT_GT(peak(*clip, 0, edge), 0.01f) << "silence before the line";
        EXPECT_GT(peak(*clip, clip->frames() - edge, clip->frames()), 0.01f)
            << "silence after the line";
    }
}

}  // namespace
}  // namespace snoozle
