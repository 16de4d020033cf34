#include "app/automation/ScriptRecorder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputQueue.hpp"
#include "platform/input/InputSystem.hpp"

namespace snoozle {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr float kTolerance = 0.5f;

struct Sample {
    Vec2 position;
    bool down, wentDown, wentUp, space;
};

// Runs after the input system in the same input step and notes what the frame sees.
class Probe : public EngineSystem {
  public:
    explicit Probe(std::vector<Sample>& out) : out_(out) {}
    void sampleInput() override {
        const InputSystem& in = InputSystem::current();
        const Pointer& p = in.pointer();
        out_.push_back(
            {p.position(), p.isDown(), p.wentDown(), p.wentUp(), in.keys().pressed("Space")});
    }

  private:
    std::vector<Sample>& out_;
};

// A session: hovering, a press, an even drag, a curved drag, a release, a key, a pause, a
// quick second press with moves in its frames.
std::vector<std::vector<InputEvent>> session() {
    std::vector<std::vector<InputEvent>> frames(90);
    frames[1].push_back(InputEvent::move({100, 100}));
    frames[3].push_back(InputEvent::move({120, 130}));
    frames[5].push_back(InputEvent::down({150, 200}));
    for (int k = 6; k <= 25; ++k)
        frames[size_t(k)].push_back(
            InputEvent::move({150 + 10.0f * float(k - 5), 200 + 5.0f * float(k - 5)}));
    for (int k = 26; k <= 40; ++k) {
        const float a = float(k - 25) * 0.3f;
        frames[size_t(k)].push_back(
            InputEvent::move({350 + 80 * std::sin(a), 300 + 80 * (1 - std::cos(a))}));
    }
    frames[41].push_back(InputEvent::up());
    frames[50].push_back(InputEvent::keyDown("Space"));
    frames[50].push_back(InputEvent::keyUp("Space"));
    frames[70].push_back(InputEvent::move({10, 900}));
    frames[70].push_back(InputEvent::down({12, 905}));
    frames[71].push_back(InputEvent::move({14, 910}));
    frames[71].push_back(InputEvent::move({16, 915}));
    frames[72].push_back(InputEvent::move({18, 918}));
    frames[72].push_back(InputEvent::up());
    frames[80].push_back(InputEvent::down({30, 30}));
    frames[80].push_back(InputEvent::up());
    return frames;
}

TEST(ScriptRecorderTest, RecordedScriptReplaysTheSamePointerStateEachFrame) {
    const auto plan = session();
    std::vector<Sample> live, replay;
    ScriptRecorder recorder(kDt, {540, 960}, kTolerance);
    {
        Engine engine;
        auto queue = std::make_shared<InputQueue>();
        InputSystem::current().addSource(queue);
        int frame = 0;
        InputSystem::current().addObserver(
            [&](const InputEvent& e) { recorder.record(frame * kDt, e); });
        engine.addSystem(std::make_unique<Probe>(live));
        for (; frame < int(plan.size()); ++frame) {
            for (const auto& e : plan[size_t(frame)])
                queue->push(e);
            engine.frame(kDt);
        }
    }
    const std::string script = recorder.script();
    {
        Engine engine;
        engine.addSystem(std::make_unique<Probe>(replay));
        std::ostringstream out;
        ScriptRun run(engine, kDt, out);
        ScriptProgram::prepare(ScriptLoader::loadText(script, "recorded", ".")).run(run);
        run.frames(int(plan.size()) - run.framesRun());
    }
    ASSERT_EQ(replay.size(), live.size()) << script;
    // Frame 80 pressed and released at once; the replay holds the press for that frame and
    // releases in the next, and nothing else differs.
    std::swap(live[80].wentUp, live[81].wentUp);
    live[80].down = true;
    for (size_t k = 0; k < live.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k) + "\n" + script);
        EXPECT_LE(glm::length(replay[k].position - live[k].position), kTolerance + 0.01f);
        EXPECT_EQ(replay[k].down, live[k].down);
        EXPECT_EQ(replay[k].wentDown, live[k].wentDown);
        EXPECT_EQ(replay[k].wentUp, live[k].wentUp);
        EXPECT_EQ(replay[k].space, live[k].space);
    }
    // The even drag of 20 frames is one glide; the curve needs more than one.
    EXPECT_NE(script.find("move 0.648148 0.3125 over 0.333333\n"), std::string::npos) << script;
}

TEST(ScriptRecorderTest, PressAndReleaseInOneFrameBecomeTwoFrames) {
    ScriptRecorder recorder(0.1, {100, 100});
    recorder.record(0.2, InputEvent::down({50, 50}));
    recorder.record(0.2, InputEvent::up());
    recorder.record(0.2, InputEvent::keyDown("Left Shift"));
    recorder.record(0.6, InputEvent::move({50, 50}));  // no change: nothing to replay
    EXPECT_EQ(recorder.script(),
              "# recorded input at 0.1 s a frame, 100x100 pixels\n"
              "wait 0.2\ndown 0.5 0.5\nup\nkey \"Left Shift\"\n");
}

// A device that takes nothing (a full disk) only fails when the buffered text is flushed.
TEST(ScriptRecorderTest, SavingToAFullDeviceFails) {
    ScriptRecorder recorder(0.1, {100, 100});
    recorder.record(0.2, InputEvent::down({50, 50}));
    std::string error;
    EXPECT_FALSE(recorder.save("/dev/full", error));
    EXPECT_EQ(error, "cannot write the recording to /dev/full");
}

}  // namespace
}  // namespace snoozle
