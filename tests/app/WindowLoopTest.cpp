/*
 * Drives a WindowLoop with made-up clock times and checks when it steps the engine, when it only
 * redraws a still picture and how long it rests. A frame call gets the current time in seconds,
 * and the loop works out the step from the call before. Keys and focus changes made between calls
 * decide whether the next frame steps or stays paused. Results are read from the loop, from a
 * counter its draw callback raises and from the static Time, whose scale the fixture sets and
 * restores around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowLoop.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {
namespace {

class WindowLoopTest : public ::testing::Test {
  protected:
    // With a scale other than 1, a pause or resume that wrote 0 or 1 to it would be noticed.
    void SetUp() override { Time::setTimeScale(0.5f); }
    void TearDown() override { Time::setTimeScale(1); }

    // Declared before loop because members are built in this order and loop is constructed with
    // it.
    Engine engine;
    int stillDraws = 0;
    WindowLoop loop{engine, [this] { ++stillDraws; }};
};

TEST_F(WindowLoopTest, StepsTheEngineWithTheRealTimeSinceTheLastFrame) {
    EXPECT_TRUE(loop.frame(10.0));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), float(WindowLoop::kFirstFrameTime));
    EXPECT_TRUE(loop.frame(10.025));
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.025f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 0.0125f, 1e-6f) << "the time scale applies as ever";
    // The gap is 1.975 s but the step is cut to 1/3 s, and steppedSeconds adds up the cut steps:
    // 1/60 + 0.025 + 1/3 = 0.375.
    EXPECT_TRUE(loop.frame(12.0));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxFrameTime) << "the engine's clamp";
    EXPECT_EQ(loop.framesStepped(), 3);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_NEAR(loop.steppedSeconds(), 1.0 / 60 + 0.025 + 1.0 / 3, 1e-6);
    EXPECT_EQ(stillDraws, 0);
}

struct PauseCase {
    const char* name;
    std::vector<std::string> keys;  ///< pressed in order
    std::optional<bool> focus;      ///< then focus gained or lost
    bool paused;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes through WithParamInterface because TestWithParam would bring in a second
// Test base beside the fixture's.
class WindowLoopPause : public WindowLoopTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(WindowLoopPause, StopsSteppingButKeepsDrawingAndLeavesTheTimeScale) {
    const PauseCase& c = GetParam();
    loop.frame(0);
    for (const std::string& k : c.keys)
        EXPECT_TRUE(loop.pressKey(k)) << k;
    // An empty focus means no focus call at all. Regaining focus does not undo a pause made by
    // Escape.
    if (c.focus) loop.setFocused(*c.focus);
    EXPECT_EQ(loop.paused(), c.paused);
    const uint64_t before = Time::frameCount();
    // At half a second apart, each paused frame is just due for a redraw, which is why five frames
    // give five still draws.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(loop.frame(i * 0.5), !c.paused);
    EXPECT_EQ(Time::frameCount(), before + (c.paused ? 0u : 5u));
    EXPECT_EQ(stillDraws, c.paused ? 5 : 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowLoopPause,
    ::testing::Values(PauseCase{"running", {}, std::nullopt, false},
                      PauseCase{"Esc", {"Escape"}, std::nullopt, true},
                      PauseCase{"Esc in any case", {"escape"}, std::nullopt, true},
                      PauseCase{"Esc twice", {"Escape", "Escape"}, std::nullopt, false},
                      PauseCase{"focus lost", {}, false, true},
                      PauseCase{"focus back", {}, true, false},
                      PauseCase{"Esc then focus back", {"Escape"}, true, true},
                      PauseCase{"F3 and F11 do not pause", {"F3", "F11"}, std::nullopt, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WindowLoopTest, TheFirstFrameAfterAPauseIsAnOrdinaryOne) {
    loop.frame(1.0);
    loop.setFocused(false);
    loop.frame(2.0);
    loop.frame(30.0);
    loop.setFocused(true);
    // The previous call was at 30.0, yet this step is a first frame's 1/60 s: paused time is
    // dropped, so the total below is two such frames plus 0.02 s.
    loop.frame(40.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), float(WindowLoop::kFirstFrameTime))
        << "ten paused seconds are no frame time";
    loop.frame(40.02);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-5f);
    EXPECT_NEAR(loop.steppedSeconds(), 2.0 / 60 + 0.02, 1e-9);
}

// Paused for about two seconds of 64 window frames a second: the still picture is drawn when the
// pause begins, when the window says it changed, after a window key, and twice a second
// otherwise; between those the loop rests until the next refresh is due.
TEST_F(WindowLoopTest, APausedWindowDrawsOnlyWhenThePictureChangesOrIsDue) {
    loop.frame(0);
    loop.pressKey("Escape");
    std::vector<int> drawnAt;
    for (int i = 1; i <= 120; ++i) {
        // Sixty-fourths are exact in binary, so 32 frames are exactly 0.5 s. Each draw restarts
        // that wait: 1 leads to 33, the draw at 40 moves the next to 72, the key at 70 comes
        // first, and 102 follows.
        const double t = i / 64.0;
        if (i == 40) loop.invalidate();
        if (i == 70) loop.pressKey("F3");
        const int before = stillDraws;
        EXPECT_FALSE(loop.frame(t));
        EXPECT_EQ(loop.drew(), stillDraws > before) << i;
        if (loop.drew()) drawnAt.push_back(i);
        const double rest = loop.restAfter(t, t + 0.001);
        EXPECT_GT(rest, 0.0) << "frame " << i << ": a paused loop always rests";
        EXPECT_LE(rest, WindowLoop::kStillRedraw) << i;
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{1, 33, 40, 70, 102})) << "paused, then every 0.5 s";
    EXPECT_EQ(Time::frameCount(), 1u) << "nothing stepped";
    loop.pressKey("Escape");
    EXPECT_TRUE(loop.frame(2.1));
    EXPECT_TRUE(loop.drew()) << "a running loop draws every frame";
}

// Running, a frame shorter than the frame time rests for the remainder, so a swap that does not
// wait for the display never lets the loop spin; a slow frame goes straight on.
TEST_F(WindowLoopTest, ARunningWindowRestsForWhatIsLeftOfItsFrameTime) {
    struct Case {
        double took, rest;
    } cases[] = {{0, WindowLoop::kFrameTime},
                 {0.004, WindowLoop::kFrameTime - 0.004},
                 {WindowLoop::kFrameTime, 0},
                 {0.03, 0}};
    // The rest counts from the frame's start: a frame that took 4 ms leaves the frame time less 4
    // ms, and one that took 30 ms leaves zero, not a negative wait.
    for (const Case& c : cases) {
        loop.frame(5.0);
        EXPECT_NEAR(loop.restAfter(5.0, 5.0 + c.took), c.rest, 1e-9) << c.took;
    }
}

TEST_F(WindowLoopTest, WindowKeysAreTheWindowsAndOthersGoToTheGame) {
    using A = WindowLoop::KeyAction;
    EXPECT_EQ(WindowLoop::actionOf("Escape"), A::TogglePause);
    EXPECT_EQ(WindowLoop::actionOf("f3"), A::ToggleOverlay);
    EXPECT_EQ(WindowLoop::actionOf("F11"), A::ToggleFullscreen);
    EXPECT_EQ(WindowLoop::actionOf("F1"), A::None);
    EXPECT_EQ(WindowLoop::actionOf("Space"), A::None);
    EXPECT_FALSE(loop.pressKey("C"));
    EXPECT_FALSE(loop.overlayShown());
    EXPECT_TRUE(loop.pressKey("F3"));
    EXPECT_TRUE(loop.overlayShown());
    // F3 must not raise the fullscreen request. Taking the request also clears it, so asking again
    // without a new F11 gives false.
    EXPECT_FALSE(loop.takeFullscreenToggle());
    loop.pressKey("F11");
    EXPECT_TRUE(loop.takeFullscreenToggle());
    EXPECT_FALSE(loop.takeFullscreenToggle()) << "one toggle per press";
}

}  // namespace
}  // namespace snoozle
