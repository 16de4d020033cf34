// Start capture, from-values, loops, exact ends and callback order.
#include <cmath>

#include "TweenFixture.hpp"

namespace snoozle::test {
namespace {

using TweenTimingTest = TweenFixture;

// The delay ends at 0.5 s, so at 1.0 s the tween is halfway and x is (2 + 10) / 2 = 6. That holds
// only if the start was read after the 2 was written.
TEST_F(TweenTimingTest, StartValueIsCapturedWhenTheDelayEnds) {
    tween::moveXTo(tr(), 10, 1).setDelay(0.5f).setEase(Ease::Linear).onStart(note("start"));
    frames(2);                        // the creation frame (time 0), then 0.1 s
    tr().setPosition(Vec3(2, 0, 0));  // moved by other code during the delay
    frames(3);
    EXPECT_TRUE(log.empty()) << "0.4 s: still waiting";
    // Time goes from 0.4 to 0.5 s here, so one frame both ends the delay and makes the first
    // update, with zero progress.
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"start"}) << "starts at the frame its delay ends";
    EXPECT_FLOAT_EQ(x(), 2) << "the first update after the delay shows the captured start";
    frames(5);
    EXPECT_NEAR(x(), 6, 1e-4) << "halfway from the value seen at the start, not at creation";
}

TEST_F(TweenTimingTest, FirstUpdateIsInTheCreationFrameAndAdvancesByZero) {
    // -1 lies outside the 0 to 1 that the tween writes, so it shows that the setter has not run
    // yet.
    float seen = -1;
    tween::virtualFloat(0, 1, 0.5f, [&](float v) { seen = v; }).setEase(Ease::Linear);
    EXPECT_EQ(seen, -1) << "nothing runs at creation";
    frames(1);
    EXPECT_EQ(seen, 0) << "the creation frame's update reports the start";
    // Four more frames reach 0.4 s of 0.5 s. Had the creation frame advanced time, the end would
    // come one frame sooner and the check for less than 1 would fail.
    frames(4);
    EXPECT_LT(seen, 1);
    frames(1);
    EXPECT_EQ(seen, 1);
}

struct FromCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const FromCase& c, std::ostream* os) { *os << c.name; }
    // The tween must take the value that read returns to 4 in 1 s, because the test body builds
    // its halfway check on those two numbers.
    std::function<Tween(TweenFixture&)> make;
    std::function<float(TweenFixture&)> read;
    float from;
};

class TweenFromValueTest : public TweenFixture, public ::testing::WithParamInterface<FromCase> {};

TEST_P(TweenFromValueTest, IsWrittenAtCreationAndIsTheStartAfterTheDelay) {
    const FromCase& c = GetParam();
    c.make(*this).setDelay(0.3f).setEase(Ease::Linear);
    EXPECT_FLOAT_EQ(c.read(*this), c.from) << "written at creation, before any frame";
    frames(4);  // the creation frame, then 0.3 s
    EXPECT_FLOAT_EQ(c.read(*this), c.from) << "the delay does not re-read the current value";
    // Five frames are half of the 1 s tween, counted from the end of the delay. For worldX that
    // gives (-2 + 4) / 2 = 1.
    frames(5);
    EXPECT_NEAR(c.read(*this), (c.from + 4) / 2, 1e-4) << "halfway from the from-value to 4";
}

// The last argument turns each case name into a test name suffix. GoogleTest wants these unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenFromValueTest,
    ::testing::Values(
        FromCase{"worldX", [](TweenFixture& f) { return tween::moveXTo(f.tr(), 4, 1).from(-2.0f); },
                 [](TweenFixture& f) { return f.tr().position().x; }, -2},
        FromCase{"localPosition",
                 [](TweenFixture& f) {
                     return tween::localMoveTo(f.tr(), Vec3(0, 4, 0), 1).from(Vec3(0, 1, 0));
                 },
                 [](TweenFixture& f) { return f.tr().localPosition().y; }, 1},
        FromCase{"scale",
                 [](TweenFixture& f) { return tween::scaleTo(f.tr(), 4, 1).from(Vec3(0)); },
                 [](TweenFixture& f) { return f.tr().localScale().z; }, 0},
        FromCase{"getterSetter",
                 [](TweenFixture& f) {
                     // The pointer is captured by value because both lambdas still run after make
                     // has returned. The gauge has to outlive the tween.
                     Gauge* g = f.gauge.get();
                     return tween::to(
                                *g, [g] { return g->weight; }, [g](float v) { g->weight = v; },
                                4.0f, 1)
                         .from(3.0f);
                 },
                 [](TweenFixture& f) { return f.gauge->weight; }, 3},
        FromCase{"fill", [](TweenFixture& f) { return tween::fillTo(*f.gauge, 4, 1).from(0.5f); },
                 [](TweenFixture& f) { return f.gauge->fill; }, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, FromValueOfTheWrongTypeIsRefused) {
    Tween t = tween::moveTo(tr(), Vec3(1), 1);
    // The mismatch between a float and a Vec3 tween is reported by the from call itself, not on a
    // later frame.
    EXPECT_THROW(t.from(1.0f), std::invalid_argument);
    Tween r = tween::rotateTo(tr(), Vec3(0, 90, 0), 1);
    EXPECT_NO_THROW(r.from(Vec3(0, 10, 0))) << "rotations take Euler degrees";
    // No frame runs before this read: the from-value is on the transform as soon as from returns.
    EXPECT_NEAR(tr().eulerAngles().y, 10, 1e-3);
}

struct LoopCase {
    const char* name;
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
    int passes;
    LoopType type;
    // Yoyo rests at 0 after an even number of passes and at 1 after an odd one. Incremental adds
    // each pass to the last, so three passes rest at 3.
    float end;              // where the value rests when the loops are over
    // Yoyo is then halfway back and Restart halfway up again, both 0.5. Incremental is at 1 + 0.5
    // = 1.5, and a single pass has already ended at 1.
    float afterOneAndHalf;  // value 1.5 passes in (linear, 0 -> 1 per pass)
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PassesCountOneWayLegsAndEndExactly) {
    const LoopCase& c = GetParam();
    int completes = 0;
    tween::moveXTo(tr(), 1, 0.4f).setLoops(c.passes, c.type).setEase(Ease::Linear).onComplete([&] {
        ++completes;
    });
    frames(1 + 6);  // the creation frame, then 1.5 passes of 0.4 s
    EXPECT_NEAR(x(), c.afterOneAndHalf, 1e-4);
    // These frames alone are enough for all passes, so with the six before them the run goes 0.6 s
    // beyond the end. A count of 1 then also shows that nothing completes twice.
    frames(4 * c.passes);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x(), c.end) << "exactly, not approximately";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoopTest,
    ::testing::Values(LoopCase{"yoyoEightEndsAtStart", 8, LoopType::Yoyo, 0, 0.5f},
                      LoopCase{"yoyoFiveEndsAtEnd", 5, LoopType::Yoyo, 1, 0.5f},
                      LoopCase{"restartThree", 3, LoopType::Restart, 1, 0.5f},
                      LoopCase{"incrementalThree", 3, LoopType::Incremental, 3, 1.5f},
                      LoopCase{"onePass", 1, LoopType::Restart, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, YoyoCountsPassesNotRoundTrips) {
    std::vector<float> turns;  // value at each 0.5 s boundary
    tween::moveXTo(tr(), 1, 0.5f).setLoops(8, LoopType::Yoyo).setEase(Ease::Linear);
    frames(1);
    for (int pass = 0; pass < 8; ++pass) {
        frames(5);
        // Rounding to three decimals absorbs small float errors, so the list can be compared for
        // equality below.
        turns.push_back(std::round(x() * 1000) / 1000);
    }
    EXPECT_EQ(turns, (std::vector<float>{1, 0, 1, 0, 1, 0, 1, 0}));
    // Counting round trips would give the same eight values above. This check tells the two apart:
    // eight legs of 0.5 s are over after 4 s, while eight round trips would still be live.
    EXPECT_EQ(tweens->liveCount(), 0);
}

TEST_F(TweenTimingTest, EndlessLoopsNeverCompleteUntilCompletedByHand) {
    int completes = 0;
    Tween t = tween::moveXTo(tr(), 1, 0.2f)
                  .setLoops(-1, LoopType::Yoyo)
                  .setEase(Ease::Linear)
                  .onComplete([&] { ++completes; });
    // Both start at the opposite end of their check, so the checks pass only if the value really
    // travels to 0 and to 1.
    float lo = 1, hi = 0;
    for (int i = 0; i < 500; ++i) {
        frames(1);
        lo = std::min(lo, x());
        hi = std::max(hi, x());
    }
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(lo, 0, 1e-4);
    EXPECT_NEAR(hi, 1, 1e-4);
    frames(1);  // 501 frames: 100.1 s... inside a backward pass (odd)
    t.complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(x() == 0 || x() == 1) << "ends at the end of the pass it was in";
}

TEST_F(TweenTimingTest, EndlessRestartLoopsKeepRestarting) {
    Tween t = tween::moveXTo(tr(), 1, 0.5f).setLoops(-1).setEase(Ease::Linear);
    // Forty passes of five frames, then 0.2 s of a 0.5 s pass, which is 0.2 / 0.5 = 0.4.
    frames(1 + 5 * 40 + 2);
    EXPECT_TRUE(t.isActive());
    EXPECT_NEAR(x(), 0.4f, 1e-3) << "two frames into pass 41";
}

struct EndCase {
    const char* name;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
    std::function<Tween(TweenFixture&)> make;  // a 0.35 s tween
    std::function<float(TweenFixture&)> read;
    float end;
};

class TweenExactEndTest : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenExactEndTest, CompletionWritesTheEndThenUpdatesThenCompletesThenKills) {
    const EndCase& c = GetParam();
    std::vector<std::string> order;
    auto tag = [&](std::string what) {
        // The parameter what is copied because it is gone by the time the callback runs; order and
        // c live until the test ends. The value is read inside the callback, so each entry records
        // whether the end was already written at that moment.
        return [&, what] { order.push_back(c.read(*this) == c.end ? what + "(end)" : what); };
    };
    Tween t = c.make(*this)
                  .setEase(Ease::OutElastic)
                  .onUpdate(tag("update"))
                  .onComplete(tag("complete"))
                  .onKill(tag("kill"));
    frames(5);  // the creation frame's zero step, then 0.1, 0.2, 0.3 and 0.4 s
    // Five updates, one complete and one kill make seven. Any other count stops the test here,
    // which keeps the indexing below in range.
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[3], "update") << "not at the end one frame early";
    EXPECT_EQ(std::vector<std::string>(order.begin() + 4, order.end()),
              (std::vector<std::string>{"update(end)", "complete(end)", "kill(end)"}));
    EXPECT_EQ(c.read(*this), c.end);
    EXPECT_FALSE(t.isActive());
}

// The virtual case has no object to read back from, so its setter stores the value here for its
// read lambda.
float gVirtual = 0;

// Ends such as 0.3, 0.1 and 100 / 3 have no exact float form, so a result computed as start plus
// distance could miss them by a bit. The test compares with equality, so the end value itself must
// be written.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenExactEndTest,
    ::testing::Values(
        EndCase{"worldY", [](TweenFixture& f) { return tween::moveYTo(f.tr(), 0.3f, 0.35f); },
                [](TweenFixture& f) { return f.tr().position().y; }, 0.3f},
        EndCase{"virtual",
                [](TweenFixture&) {
                    return tween::virtualFloat(0.7f, 0.1f, 0.35f, [](float v) { gVirtual = v; });
                },
                [](TweenFixture&) { return gVirtual; }, 0.1f},
        EndCase{"getterSetter",
                [](TweenFixture& f) {
                    Gauge* g = f.gauge.get();
                    // Gives the tween a distance to travel. From a weight already at 0, even the
                    // first updates would be tagged with (end).
                    g->weight = 0.77f;
                    return tween::to(
                        *g, [g] { return g->weight; }, [g](float v) { g->weight = v; }, 0.0f,
                        0.35f);
                },
                [](TweenFixture& f) { return f.gauge->weight; }, 0.0f},
        EndCase{"blendShape",
                [](TweenFixture& f) { return tween::blendShapeTo(*f.gauge, 1, 100.0f / 3, 0.35f); },
                [](TweenFixture& f) { return f.gauge->shapes[1]; }, 100.0f / 3},
        EndCase{"localScaleY",
                [](TweenFixture& f) { return tween::scaleTo(f.tr(), Vec3(1, 0.7f, 1), 0.35f); },
                [](TweenFixture& f) { return f.tr().localScale().y; }, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snoozle::test
