// Sequence timelines: append, join, insert, intervals, callbacks, prepend, nesting, loops and
// control as a whole.
#include <cmath>
#include <map>

#include "TweenFixture.hpp"

namespace snoozle::test {
namespace {

// Builds sequences from small tweens, runs a fixed number of frames and compares either a log of
// timestamped events or the box's position with the expected timeline. The helpers write to the
// fixture's log, and their times are measured from `made`, so a test that uses them sets `made`
// before it runs frames. A sequence made between frames plays its time 0 on the next frame, which
// is why `made` lies one step ahead and why N steps of time need N + 1 frames.
class TweenSequenceTest : public TweenFixture {
  public:
    /// Frames of 1/8 s, so that timeline boundaries fall exactly on frames.
    static constexpr double kStep = 0.125;
    void steps(int n) { engine.runFrames(n, kStep); }
    /// A linear virtual float that records the frame time at which it starts and completes.
    Tween timed(const std::string& name, float duration) {
        return tween::virtualFloat(0, 1, duration, [](float) {})
            .setEase(Ease::Linear)
            .onStart([this, name] { log.push_back(name + "+" + now()); })
            .onComplete([this, name] { log.push_back(name + "-" + now()); });
    }
    /// Seconds since the sequence was made, as text.
    std::string now() {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.3f", Time::time() - made);
        return buf;
    }
    std::function<void()> mark(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + now()); };
    }
    double made = 0;
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalAndCallbacksLandOnTheTimeline) {
    made = Time::time() + kStep;  // the next frame is the sequence's time 0
    Sequence s = tween::sequence();
    s.append(timed("a", 0.5f))                // 0 - 0.5
        .join(timed("b", 0.25f))              // 0 - 0.25
        .appendInterval(0.25f)                // gap to 0.75
        .append(timed("c", 0.25f))            // 0.75 - 1
        .insert(0.25f, timed("d", 0.125f))    // 0.25 - 0.375
        .appendCallback(mark("call"))         // 1
        .insertCallback(0.625f, mark("mid"))  // 0.625
        .onComplete(mark("done"));
    // Exact comparison works because the lengths are sums of binary fractions: 0.5 + 0.25 + 0.25 =
    // 1. The joined and inserted tweens end earlier and add nothing.
    EXPECT_EQ(s.duration(), 1.0);
    steps(10);
    // The order matters as well as the times: at 1.000 the last child completes first, then the
    // callback placed there runs, then the sequence's own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"a+0.000", "b+0.000", "b-0.250", "d+0.250", "d-0.375",
                                             "a-0.500", "mid@0.625", "c+0.750", "c-1.000",
                                             "call@1.000", "done@1.000"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequenceTest, ChildrenCaptureTheirStartWhenTheSequenceReachesThem) {
    Sequence s = tween::sequence()
                     .append(tween::moveXTo(tr(), 1, 0.3f))
                     .append(tween::moveXTo(tr(), 5, 0.3f).setRelative());
    frames(10);
    // The first move ends at 1 and the relative one adds 5. Had the second taken its start when it
    // was created, at x = 0, it would end at 5.
    EXPECT_EQ(x(), 6) << "the second move starts from where the first ended";
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequenceTest, PrependMovesEverythingLater) {
    made = Time::time() + kStep;
    tween::sequence()
        .append(timed("a", 0.25f))
        .prepend(timed("p", 0.375f))
        .prependInterval(0.125f)
        .join(timed("j", 0.125f));  // joins the prepended tween where it now starts
    steps(8);
    // Prepending p shifts a to 0.375, and the interval then shifts both by 0.125, giving p 0.125 -
    // 0.5 and a 0.5 - 0.75. The join follows p's shifted start, not a's.
    EXPECT_EQ(log, (std::vector<std::string>{"p+0.125", "j+0.125", "j-0.250", "p-0.500", "a+0.500",
                                             "a-0.750"}));
}

TEST_F(TweenSequenceTest, NestedSequencesPlayInsideTheirParent) {
    made = Time::time() + kStep;
    Sequence inner = tween::sequence().append(timed("i1", 0.25f)).append(timed("i2", 0.25f));
    Sequence outer =
        tween::sequence().append(timed("o1", 0.125f)).append(inner).append(timed("o2", 0.125f));
    // The inner sequence counts with its full length: 0.125 + 0.5 + 0.125.
    EXPECT_EQ(outer.duration(), 0.75);
    steps(8);
    EXPECT_EQ(log, (std::vector<std::string>{"o1+0.000", "o1-0.125", "i1+0.125", "i1-0.375",
                                             "i2+0.375", "i2-0.625", "o2+0.625", "o2-0.750"}));
    EXPECT_FALSE(inner.isActive()) << "children go with their finished parent";
}

TEST_F(TweenSequenceTest, LoopsRestartOrYoyoTheWholeTimeline) {
    struct Case {
        LoopType type;
        int passes;
        std::vector<float> xs;  // x every 0.25 s from the first frame (a new pass shows its start)
    };
    const Case cases[] = {
        {LoopType::Restart, 2, {0, 2, 0, 2, 4}},
        {LoopType::Restart, 3, {0, 2, 0, 2, 0, 2, 4}},
        {LoopType::Yoyo, 2, {0, 2, 4, 2, 0}},
        {LoopType::Yoyo, 3, {0, 2, 4, 2, 0, 2, 4}},
    };
    for (const Case& c : cases) {
        // The previous case may have left x at 4, and the first move takes its start from the
        // current position.
        tr().setPosition(Vec3(0));
        int calls = 0;
        tween::sequence()
            .append(tween::moveXTo(tr(), 2, 0.25f).setEase(Ease::Linear))
            .append(tween::moveXTo(tr(), 4, 0.25f).setEase(Ease::Linear))
            .appendCallback([&] { ++calls; })
            .setLoops(c.passes, c.type);
        std::vector<float> xs;
        // One frame shows time 0; after that each sample is two steps, or 0.25 s, apart.
        steps(1);
        xs.push_back(x());
        for (size_t i = 1; i < c.xs.size(); ++i) {
            steps(2);
            // Rounding to three decimals removes interpolation noise so that the lists can be
            // compared exactly.
            xs.push_back(std::round(x() * 1000) / 1000);
        }
        EXPECT_EQ(xs, c.xs) << static_cast<int>(c.type) << " x" << c.passes;
        EXPECT_EQ(tweens->liveCount(), 0);
        // The callback sits at the end of the timeline. Restart reaches it once per pass, even
        // though x already shows the new pass's start on that frame. Yoyo reaches it at the end of
        // each forward pass, and the turn counts once: 2 passes give 1 call, 3 passes give 2.
        EXPECT_EQ(calls, c.type == LoopType::Restart ? c.passes : (c.passes + 1) / 2)
            << "the end callback fires each time the playhead passes it";
    }
}

TEST_F(TweenSequenceTest, PausePlayKillAndCompleteActOnTheWhole) {
    Sequence s = tween::sequence()
                     .append(tween::moveXTo(tr(), 1, 0.5f).setEase(Ease::Linear))
                     .append(tween::moveYTo(tr(), 1, 0.5f))
                     .onComplete(note("complete"))
                     .onKill(note("kill"));
    frames(3);
    s.pause();
    // Three frames are 0.2 s of the 0.5 s linear move, so the pause lands in the middle of the
    // first child, before the second has started.
    const float paused = x();
    frames(10);
    EXPECT_EQ(x(), paused);
    s.play();
    frames(2);
    EXPECT_GT(x(), paused);
    // The second child has not begun yet, so completing must also carry it through to its end.
    s.complete();
    EXPECT_EQ(tr().position(), Vec3(1, 1, 0)) << "every child at its end";
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(tweens->liveCount(), 0);

    log.clear();
    tr().setPosition(Vec3(0));
    Sequence k = tween::sequence()
                     .append(tween::moveXTo(tr(), 1, 0.5f))
                     .onComplete(note("complete"))
                     .onKill(note("kill"));
    frames(2);
    // Unlike complete(), this leaves x where it is and skips onComplete.
    k.kill();
    const float killedAt = x();
    frames(10);
    EXPECT_EQ(x(), killedAt) << "its children stop with it";
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_EQ(tweens->liveCount(), 0);
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesAtOnceAndStaysKillable) {
    Sequence s = tween::sequence().onComplete(note("complete"));
    EXPECT_TRUE(s.isActive()) << "open for appends until its first update";
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(s.isActive());
    // Calls on a finished sequence must be harmless. The append below still has an effect, but on
    // the tween and not on the sequence.
    s.kill();
    s.pause();
    s.append(tween::moveXTo(tr(), 1, 0.1f));
    frames(3);
    EXPECT_EQ(x(), 1) << "a tween offered to a dead sequence plays on its own";
}

TEST_F(TweenSequenceTest, AChildCannotJoinTwoSequencesOrItsOwnChild) {
    Tween t = tween::moveXTo(tr(), 1, 0.3f);
    Sequence a = tween::sequence().append(t);
    Sequence b = tween::sequence().append(t);
    // The tween already belongs to `a`, so `b` refuses it and stays empty.
    EXPECT_NEAR(b.duration(), 0, 1e-9);
    Sequence inner = tween::sequence().append(tween::moveYTo(tr(), 1, 0.2f));
    a.append(inner);
    inner.append(a);  // would loop
    // The refused append leaves the inner length at 0.2. Ten frames then outlast the 0.3 + 0.2 s
    // of `a`, so nothing may stay live.
    EXPECT_NEAR(inner.duration(), 0.2, 1e-6);
    frames(10);
    EXPECT_EQ(tweens->liveCount(), 0);
}

}  // namespace
}  // namespace snoozle::test
