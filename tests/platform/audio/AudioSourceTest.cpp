/*
 * Checks how an AudioSource drives the audio system: starting, stopping, one-shots, volume, mute,
 * looping and clips named by path. The fixture makes a scene with one silent Speaker, and most
 * tests step the engine at 60 frames a second on the silent output, so a clip's end can be counted
 * in frames. The system's list of plays and its voice count show what was started and what still
 * sounds. The last two tests ask for a real SDL device, once with a driver that does not exist and
 * once with the dummy driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace snoozle::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Half a second of a steady tone at the silent output's rate, so positions are exact.
std::shared_ptr<const AudioClip> halfSecond() {
    // 11025 samples at 22050 Hz last 0.5 s, which is 30 frames; the value 8000 gives a peak of
    // about 0.244.
    return std::make_shared<const AudioClip>("half", 22050, 1, std::vector<int16_t>(11025, 8000));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.loadScene([](Scene& s) {
            auto& src = s.createObject("Speaker").addComponent<AudioSource>();
            // Otherwise the source could start by itself and upset the counts of voices and plays.
            src.setPlayOnAwake(false);
        });
        engine.frame(kFrame);
        source = engine.scene().findFirst<AudioSource>();
        audio = &AudioSystem::current();
    }
    // The time scale and the log sink are global. Tests set sinks that write to a local vector by
    // reference, so a sink must not stay in place after its test.
    void TearDown() override {
        Time::setTimeScale(1);
        Log::setSink({});
    }
    // The cast throws if a test has switched to another backend.
    SilentAudioBackend& silent() { return dynamic_cast<SilentAudioBackend&>(audio->backend()); }
    // Frames until the source's clip stops (at most `limit`).
    int framesUntilStopped(int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            engine.frame(kFrame);
            if (!source->isPlaying()) return n;
        }
        return -1;
    }

    Engine engine;
    AudioSource* source = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, SilentOutputEndsAClipOnTimeWhateverTheTimeScale) {
    EXPECT_EQ(audio->backend().name(), "silent") << "headless runs start silent";
    // Scale 0 is a paused game and 5 a sped-up one; sound must follow the frame's real length in
    // both.
    for (float scale : {1.0f, 0.0f, 5.0f}) {
        Time::setTimeScale(scale);
        source->setClip(halfSecond());
        source->play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(framesUntilStopped(), 30) << "0.5 s at 60 frames a second, time scale " << scale;
    }
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    source->setClip(halfSecond());
    source->play();
    source->playOneShot(halfSecond(), 0.5f);
    source->playOneShot(halfSecond());
    EXPECT_EQ(audio->activeVoices(), 3);
    engine.runFrames(10, kFrame);
    source->play();  // restarts the clip only
    // The one-shots have used 10 of their 30 frames and sound on, while the restarted clip
    // replaces its old voice instead of adding one.
    EXPECT_EQ(audio->activeVoices(), 3);
    EXPECT_EQ(framesUntilStopped(), 30) << "the restarted clip runs its full length";
    source->playOneShot(halfSecond());
    source->play();
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 0);
    // The list records starts and keeps them after stop(): three plays of the clip and three
    // one-shots. Entry 1 is the first one-shot.
    ASSERT_EQ(audio->plays().size(), 6u);
    EXPECT_TRUE(audio->plays()[1].oneShot);
    EXPECT_EQ(audio->plays()[1].source, "Speaker");
}

TEST_F(AudioSourceTest, MuteAndVolumeApplyToWhatPlaysAndMuteKeepsTime) {
    source->setClip(halfSecond());
    source->play();
    engine.frame(kFrame);
    const float full = silent().lastPeak();
    EXPECT_NEAR(full, 8000 / 32768.0f, 1e-3);
    source->setVolume(0.5f);
    engine.frame(kFrame);
    EXPECT_NEAR(silent().lastPeak(), full / 2, 1e-3);
    source->setMute(true);
    source->playOneShot(halfSecond());
    engine.frame(kFrame);
    // The source's mute silences the one-shot too, though it was started after the mute was set.
    EXPECT_EQ(silent().lastPeak(), 0.0f);
    EXPECT_TRUE(audio->plays().back().muted);
    // Three frames have run since play(), and 27 more make 30. The one-shot began two frames later
    // and would last longer, so isPlaying() follows the clip alone.
    EXPECT_EQ(framesUntilStopped(), 27) << "muted sound still runs out on time";
    source->setMute(false);
    source->setLoop(true);
    source->play();
    // 100 frames are about 1.67 s, more than three lengths of the clip.
    engine.runFrames(100, kFrame);
    EXPECT_TRUE(source->isPlaying()) << "looping";
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsTheSceneClip) {
    // Clip paths are resolved against this root, as the name check further down shows.
    audio->setAssetRoot(std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets");
    source->setClip("audio/snore.wav");
    source->setLoop(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // With play-on-awake set, enabling the source again starts the clip without a call to play().
    source->setPlayOnAwake(true);
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), (audio->assetRoot() / "audio/snore.wav").string());
    EXPECT_EQ(audio->clip("audio/snore.wav"), source->clip()) << "clips are loaded once";
    source->playOneShot(AssetRef(AssetKind::AudioClip, "audio/pop.wav"));
    source->playOneShot(AssetRef(AssetKind::AudioClip));  // an empty clip field: nothing
    // The looping snore and the pop make two voices; the empty reference adds neither a voice nor
    // an entry to the list of plays.
    EXPECT_EQ(audio->activeVoices(), 2);
    EXPECT_EQ(audio->plays().back().clip, (audio->assetRoot() / "audio/pop.wav").string());
}

TEST_F(AudioSourceTest, AnUnreadableClipIsLoggedByFileAndPlaysNothing) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    source->setClip("audio/missing.wav");
    source->play();
    source->playOneShot(std::string("audio/missing.wav"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 0);
    // One line for the clip and one for the one-shot. The line names the file, the reason and the
    // object, so a bad path can be traced to its place in the scene.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("missing.wav: cannot open the file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'Speaker'"), std::string::npos) << lines[0];
}

// SDL reads its driver choice when the audio subsystem starts.
class ScopedAudioDriver {
  public:
    // An instance must exist before useDevice() is called; the last argument lets it replace a
    // value already in the environment.
    explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioSourceTest, WithoutADeviceTheSystemFallsBackToSilence) {
    ScopedAudioDriver driver("no-such-driver");
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    // A failed device is reported by the return value and one log line, and playback goes on with
    // the same timing on the silent output.
    EXPECT_FALSE(audio->useDevice());
    EXPECT_EQ(audio->backend().name(), "silent");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
    source->setClip(halfSecond());
    source->play();
    EXPECT_EQ(framesUntilStopped(), 30);
}

TEST_F(AudioSourceTest, TheSdlDevicePullsFromTheMixerOnItsOwnThread) {
    ScopedAudioDriver driver("dummy");
    if (!audio->useDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto& sdl = dynamic_cast<SdlAudioBackend&>(audio->backend());
    EXPECT_EQ(sdl.name(), "SDL dummy");
    source->setClip(halfSecond());
    // Looping keeps the clip from running out while the test waits on real time.
    source->setLoop(true);
    source->play();
    // No engine frames run in this loop, so progress can come only from the device's thread. The
    // wait ends after a tenth of a second of sound, or after 10 s if the device stalls.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sdl.framesPulled() < sdl.sampleRate() / 10 &&
           std::chrono::steady_clock::now() < deadline) {
        source->setVolume(source->volume() == 1 ? 0.5f
                                                : 1.0f);  // main-thread changes under the lock
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(sdl.framesPulled(), sdl.sampleRate() / 10);
    EXPECT_GT(source->time(), 0.0) << "the device moved the clip on";
    EXPECT_TRUE(source->isPlaying());
    // The system owns its backend, so sdl must not be used after this swap.
    audio->useBackend(std::make_unique<SilentAudioBackend>());
}

}  // namespace
}  // namespace snoozle::test
