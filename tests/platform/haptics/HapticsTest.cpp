/*
 * Tests the haptics interface through three backends: one that records, the desktop one that can
 * log, and the device one that turns patterns into waveforms. The first two are reached through
 * Haptics::current(), which setCurrent() switches, while the device backend is built directly
 * around a fake vibrator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/haptics/DesktopHaptics.hpp"
#include "platform/haptics/DeviceHaptics.hpp"
#include "platform/haptics/RecordingHaptics.hpp"

namespace snoozle::test {
namespace {

// The current backend and the log sink are shared by all tests in the process, so both are reset
// even after a failed assertion. A sink left in place would also refer to a local vector that no
// longer exists.
class HapticsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Haptics::setCurrent(nullptr);
        Log::setSink({});
    }
};

TEST_F(HapticsTest, TheRecordingBackendSeesEveryPatternInOrder) {
    auto recorder = std::make_shared<RecordingHaptics>();
    Haptics::setCurrent(recorder);
    Haptics& h = Haptics::current();
    h.soft();
    h.warning();
    h.failure();
    h.heavy();
    h.light();
    h.medium();
    h.selection();
    h.success();
    // The arguments are intensity, seconds and sharpness, while the recorded event lists sharpness
    // before the duration. Intensity 1.5 becomes 1 and sharpness -1 becomes 0.
    h.continuous(1.5f, 0.4f, -1);
    h.soft();
    EXPECT_EQ(recorder->names(),
              "Soft Warning Failure Heavy Light Medium Selection Success Continuous Soft");
    const HapticEvent buzz = recorder->events()[8];
    EXPECT_EQ(buzz, (HapticEvent{HapticPattern::Continuous, 1.0f, 0.0f, 0.4f}))
        << "intensity and sharpness are clamped to 0..1";
}

TEST_F(HapticsTest, ResettingTheCurrentBackendRestoresTheQuietDesktopOne) {
    auto recorder = std::make_shared<RecordingHaptics>();
    Haptics::setCurrent(recorder);
    Haptics::setCurrent(nullptr);
    Haptics::current().heavy();
    EXPECT_TRUE(recorder->events().empty());
    auto* desktop = dynamic_cast<DesktopHaptics*>(&Haptics::current());
    ASSERT_NE(desktop, nullptr);

    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    desktop->heavy();
    EXPECT_TRUE(lines.empty()) << "quiet unless asked";
    desktop->setLogging(true);
    desktop->heavy();
    // Sharpness is left out here, and the logged line shows its default of 0.50.
    desktop->continuous(0.5f, 2);
    desktop->setLogging(false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Haptics: Heavy");
    EXPECT_EQ(lines[1], "Haptics: Continuous intensity 0.50 sharpness 0.50 for 2.00 s");
}

// Stands in for the phone: it keeps each waveform for inspection, and its flag can be changed
// while a backend is using it.
class FakeVibrator : public HapticDevice {
  public:
    bool vibrator = true;
    std::vector<HapticWaveform> played;
    bool hasVibrator() const override { return vibrator; }
    void vibrate(const HapticWaveform& w) override { played.push_back(w); }
};

TEST_F(HapticsTest, ThePhoneSeamRunsOneWaveformPerPattern) {
    auto device = std::make_shared<FakeVibrator>();
    DeviceHaptics haptics(device);
    haptics.soft();
    haptics.heavy();
    haptics.failure();
    haptics.continuous(0.5f, 1.25f);
    // A duration of zero must not reach the device, which is why five calls give four waveforms.
    haptics.continuous(1, 0);  // nothing to play
    ASSERT_EQ(device->played.size(), 4u);
    EXPECT_LT(device->played[0].amplitudes[0], device->played[1].amplitudes[0])
        << "a soft impact is weaker than a heavy one";
    // The five entries are three pulses with a pause between each two.
    EXPECT_EQ(device->played[2].millis.size(), 5u) << "failure is three pulses";
    EXPECT_EQ(device->played[3].totalMillis(), 1250);
    EXPECT_EQ(device->played[3].amplitudes, std::vector<int>{128});
    // The flag changes after the backend was built, so this also shows that the device is asked
    // again and not just once at construction.
    device->vibrator = false;
    haptics.heavy();
    EXPECT_EQ(device->played.size(), 4u) << "no vibrator, no call";
}

}  // namespace
}  // namespace snoozle::test
