// Kill, time scale, destroyed targets, overlapping tweens, scene loads and stale handles.
#include "TweenFixture.hpp"

namespace snoozle::test {
namespace {

using TweenLifetimeTest = TweenFixture;

// Ends tweens in different ways and checks which callbacks run, where the value stops and whether
// the handle and the live count agree. An explicit kill runs onKill, and with completion it first
// runs the others. A destroyed target, a scene load or a failing accessor ends the tween without
// any callback. The tests share the fixture's log, which is cleared where earlier updates would
// hide the result. Destruction and scene loads are given a frame to take effect before anything is
// checked.
TEST_F(TweenLifetimeTest, KillStopsWithoutCompletingAndRunsOnlyOnKill) {
    Tween t = tween::moveXTo(tr(), 10, 1)
                  .onUpdate(note("update"))
                  .onComplete(note("complete"))
                  .onKill(note("kill"));
    frames(3);
    log.clear();
    const float before = x();
    t.kill();
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_EQ(x(), before) << "no jump to the end";
    EXPECT_FALSE(t.isActive());
    t.kill();
    // Asking for completion must not revive a dead tween or move the box to 10.
    t.kill(true);
    frames(20);
    EXPECT_EQ(log, std::vector<std::string>{"kill"}) << "killing a dead tween does nothing";
    EXPECT_EQ(x(), before);
}

TEST_F(TweenLifetimeTest, KillWithCompleteJumpsToTheEndWithEveryCallback) {
    Tween t = tween::moveXTo(tr(), 10, 1)
                  .setDelay(5)
                  .onStart(note("start"))
                  .onUpdate(note("update"))
                  .onComplete(note("complete"))
                  .onKill(note("kill"));
    // Still deep inside the 5 s delay, so nothing has been logged and no start value has been
    // taken.
    frames(2);
    tr().setPosition(Vec3(4, 0, 0));
    t.kill(true);
    // The start is reported although the delay never ran out, so code that pairs onStart with
    // onComplete sees both.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    EXPECT_EQ(x(), 10);
}

TEST_F(TweenLifetimeTest, KillFromItsOwnCallbackStopsAtOnce) {
    // Declared before the tween is made because the callback captures the handle by reference and
    // needs it to kill its own tween.
    Tween t;
    int updates = 0;
    t = tween::moveXTo(tr(), 10, 1).onUpdate([&] {
        if (++updates == 3) t.kill();
    });
    t.onComplete(note("complete"));
    frames(30);
    // A full run would give eleven updates. Stopping at exactly three shows that the kill takes
    // effect from inside the tween's own update.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    Gauge& g = *gauge;
    int scaledUpdates = 0;
    tween::moveXTo(tr(), 1, 1).setEase(Ease::Linear).onUpdate([&] { ++scaledUpdates; });
    tween::to(
        g, [&g] { return g.weight; }, [&g](float v) { g.weight = v; }, 1.0f, 1)
        .setEase(Ease::Linear)
        .setRealTime()
        .onComplete(note("real done"));
    frames(3);
    // Two steps of progress after the zero step, so x is about 0.2 here.
    const float frozenX = x();
    const int updatesBefore = scaledUpdates;
    Time::setTimeScale(0);
    frames(10);
    EXPECT_EQ(x(), frozenX);
    EXPECT_EQ(scaledUpdates, updatesBefore) << "a frozen tween does not even report";
    // The real-time tween had 0.2 s behind it and gets 10 more frames of 0.1 s, which carries it
    // past its 1 s end while scaled time stands still.
    EXPECT_EQ(log, std::vector<std::string>{"real done"});
    EXPECT_EQ(g.weight, 1);
    Time::setTimeScale(2);
    frames(2);
    // Two frames of 0.1 s at scale 2 are 0.4 s, and the linear move covers 1 unit per second. The
    // frozen frames are not caught up.
    EXPECT_NEAR(x(), frozenX + 0.4f, 1e-4) << "scaled time runs twice as fast";
}

TEST_F(TweenLifetimeTest, DelaysRunOnScaledTimeToo) {
    tween::moveXTo(tr(), 1, 1).setDelay(0.2f).onStart(note("start"));
    Time::setTimeScale(0);
    // One real second passes, five times the delay, without using up any of it.
    frames(10);
    EXPECT_TRUE(log.empty());
    Time::setTimeScale(1);
    frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

struct DestroyCase {
    const char* name;
    friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
    // Both functions take the fixture as an argument because the cases are built before any
    // fixture exists.
    std::function<Tween(TweenFixture&)> make;
    std::function<void(TweenFixture&)> destroy;
};

class TweenDestroyedTargetTest : public TweenFixture,
                                 public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(TweenDestroyedTargetTest, KillsTheTweenSilently) {
    Tween t = GetParam()
                  .make(*this)
                  .onUpdate(note("update"))
                  .onComplete(note("complete"))
                  .onKill(note("kill"));
    frames(2);
    GetParam().destroy(*this);
    frames(1);  // the destroy happens at the end of this frame
    // The tween may still update during the frame in which its target goes, so the log is cleared
    // after it; the silence is required from then on.
    log.clear();
    frames(20);
    EXPECT_TRUE(log.empty()) << "no callback of any kind";
    EXPECT_FALSE(t.isActive());
    // Counts everything, so companions made by a case, such as the sequence below, must be gone
    // too.
    EXPECT_EQ(tweens->liveCount(), 0);
}

// The targets are lost in different ways: directly, through the parent of the tweened child, and
// by removing just the gauge while its box lives on.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenDestroyedTargetTest,
    ::testing::Values(
        DestroyCase{"transform", [](TweenFixture& f) { return tween::moveTo(f.tr(), Vec3(1), 1); },
                    [](TweenFixture& f) { f.engine.scene().destroy(*f.box); }},
        DestroyCase{"childTransform",
                    [](TweenFixture& f) { return tween::scaleTo(f.tr().child(0), 2, 1); },
                    [](TweenFixture& f) { f.engine.scene().destroy(*f.box); }},
        DestroyCase{"componentAccessors",
                    [](TweenFixture& f) { return tween::fillTo(*f.gauge, 1, 1); },
                    [](TweenFixture& f) { f.engine.scene().destroy(*f.gauge); }},
        DestroyCase{"inSequence",
                    [](TweenFixture& f) {
                        Sequence s = tween::sequence();
                        s.append(tween::moveXTo(f.tr(), 1, 1));
                        // This tween has no target of its own. setTarget ties it to the box, and
                        // so it dies with the box; the sequence above runs beside it.
                        return tween::virtualFloat(0, 1, 2, [](float) {}).setTarget(*f.box);
                    },
                    [](TweenFixture& f) { f.engine.scene().destroy(*f.box); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifetimeTest, AllTweensOfATargetOrIdDieTogether) {
    tween::moveTo(tr(), Vec3(1), 1).onKill(note("move"));
    tween::scaleTo(tr(), 2, 1).onKill(note("scale"));
    tween::virtualFloat(0, 1, 1, [](float) {}).setId(7).onKill(note("seven"));
    Tween other = tween::virtualFloat(0, 1, 1, [](float) {}).setId(8);
    EXPECT_TRUE(tweens->isTweening(tr()));
    // The return value is the number of tweens killed. The virtual floats have no target and are
    // not touched.
    EXPECT_EQ(tween::kill(tr()), 2);
    EXPECT_FALSE(tweens->isTweening(tr()));
    EXPECT_EQ(tween::killById(7), 1);
    // The callbacks run inside the kill calls, since no frame has passed, and in order of
    // creation.
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale", "seven"}));
    EXPECT_TRUE(other.isActive());
}

struct OverlapCase {
    const char* name;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
    bool secondIsLater;
};

TEST_F(TweenLifetimeTest, TheLaterCreatedOfTwoTweensOnOnePropertyWins) {
    for (const OverlapCase c : {OverlapCase{"up then down", true}, {"down then up", false}}) {
        tr().setPosition(Vec3(0));
        // The flag just picks the sign; in both cases the second tween is the one created later.
        // Trying both signs shows that creation order decides and not the larger or smaller value.
        const float first = c.secondIsLater ? 10 : -10;
        tween::moveXTo(tr(), first, 1).setEase(Ease::Linear);
        tween::moveXTo(tr(), -first, 1).setEase(Ease::Linear);
        frames(6);
        // Both tweens start at 0 and run for 1 s, so after 0.5 s the winner stands at half its
        // target: -5 in the first case, 5 in the second.
        EXPECT_NEAR(x(), -first * 0.5f, 1e-3) << c.name;
        frames(10);
        EXPECT_EQ(x(), -first) << c.name;
    }
}

TEST_F(TweenLifetimeTest, TweensOnDifferentAxesOfOneObjectCombine) {
    tween::moveXTo(tr(), 1, 0.5f);
    tween::moveZTo(tr(), 2, 0.5f);
    tween::localMoveYTo(tr(), 3, 0.5f);
    frames(10);
    // Each tween must write its own axis and leave the others as they are. The box has no parent,
    // so its local y is also its world y.
    EXPECT_EQ(tr().position(), Vec3(1, 3, 2));
}

TEST_F(TweenLifetimeTest, ASceneLoadKillsEveryTweenWithoutCallbacks) {
    Tween t = tween::moveTo(tr(), Vec3(1), 5).onComplete(note("complete")).onKill(note("kill"));
    // Has no target that could be destroyed, so it is the load itself that must end it.
    Tween loose = tween::virtualFloat(0, 1, 5, [](float) {}).onKill(note("virtual kill"));
    Sequence s = tween::sequence().append(tween::virtualFloat(0, 1, 5, [](float) {}));
    frames(2);
    engine.loadScene([](Scene& sc) { sc.createObject("Next"); });
    frames(1);
    EXPECT_EQ(tweens->liveCount(), 0);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(loose.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_TRUE(log.empty());
    GameObject* next = engine.scene().findObject("Next");
    tween::moveXTo(next->transform(), 2, 0.2f);
    frames(4);
    EXPECT_EQ(next->transform().position().x, 2) << "the service works on in the new scene";
}

TEST_F(TweenLifetimeTest, TweensMadeWhileTheNextSceneIsBuiltSurviveItsLoad) {
    tween::moveXTo(tr(), 5, 1).onKill(note("old killed"));
    Tween made;
    // The builder makes a tween on an object of the coming scene while the old scene's tween is
    // still around. The load must tell the two apart.
    engine.loadScene(
        [&](Scene& s) { made = tween::moveXTo(s.createObject("Next").transform(), 2, 0.2f); });
    frames(1);
    EXPECT_TRUE(made.isActive());
    // The one left is the new tween; the old one went without its onKill.
    EXPECT_EQ(tweens->liveCount(), 1);
    frames(3);
    EXPECT_EQ(engine.scene().findObject("Next")->transform().position().x, 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, AStaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
    Tween old = tween::moveXTo(tr(), 1, 0.1f);
    frames(3);
    ASSERT_FALSE(old.isActive());
    Tween fresh = tween::moveYTo(tr(), 1, 1).onKill(note("fresh killed"));
    EXPECT_EQ(fresh.key().index, old.key().index) << "the slot is reused";
    old.kill();
    // The slot number alone would match the fresh tween, so the handle must carry more than that.
    // Each setter has to do nothing: a delay, a loop count or a callback set here would land on
    // someone else's tween.
    old.setDelay(3).setLoops(5).onComplete(note("wrong"));
    EXPECT_TRUE(fresh.isActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, PauseHoldsATweenUntilPlay) {
    Tween t = tween::moveXTo(tr(), 1, 0.5f).setEase(Ease::Linear).pause();
    // Paused before its first update, so none of this second counts towards the 0.5 s.
    frames(10);
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    frames(3);
    // Of the three frames one is the zero step, leaving 0.2 s of 0.5 s, or 0.4.
    EXPECT_NEAR(x(), 0.4f, 1e-4) << "the first update after play is the zero step";
}

TEST_F(TweenLifetimeTest, ErrorsInCallbacksAreLoggedAndASetterErrorEndsItsTween) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    int updates = 0;
    tween::virtualFloat(0, 1, 0.5f, [](float) {}).onUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    // An empty reference, so the accessors below fail as soon as they are used. The tween is tied
    // to the living gauge, so its end comes from that error and not from a lost target.
    Ref<Gauge> none;
    tween::to(
        *gauge, [none] { return none->weight; }, [none](float v) { none->weight = v; }, 1.0f, 1)
        .onKill(note("kill"));
    frames(10);
    // Zero step plus five steps of 0.1 s make up the full 0.5 s, so the errors neither stop nor
    // shorten the tween.
    EXPECT_EQ(updates, 6) << "the throwing callback keeps being called";
    EXPECT_EQ(tweens->liveCount(), 0);
    EXPECT_TRUE(log.empty()) << "an accessor error ends the tween silently";
    ASSERT_FALSE(lines.empty());
    // The tween with the throwing callback was created first and updates first, so its message
    // leads the log.
    EXPECT_NE(lines.front().find("boom"), std::string::npos);
}

}  // namespace
}  // namespace snoozle::test
