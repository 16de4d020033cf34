// What each kind of tween moves, and how: rotations, look-at, shakes, ints, eases and the
// accessor-based tweens of UI, image, material and mesh properties.
#include <cmath>

#include "TweenFixture.hpp"
#include "platform/core/Random.hpp"

namespace snoozle::test {
namespace {

using TweenKindsTest = TweenFixture;

// Runs one kind of tween at a time on the box or its gauge and checks the value it reaches,
// sometimes also the path to it. Most expectations follow from the frame count: the first update
// after creation shows the start value, so six frames of 0.1 s are 0.5 s of progress and eleven
// complete a 1 s tween. Parameterised tests cover the shakes and the accessor tweens, where a case
// supplies the tween and its expected result. The easing curves are tested as plain functions,
// without an engine.
TEST_F(TweenKindsTest, EulerTargetsTurnTheShortWay) {
    tr().setEulerAngles(Vec3(0, 350, 0));
    tween::rotateTo(tr(), Vec3(0, 10, 0), 1).setEase(Ease::Linear);
    frames(6);
    // Half of the 20 degree turn from 350 to 10 is 0. The angle is compared through deltaAngle
    // because a reading just below 360 is as good as one just above 0.
    EXPECT_NEAR(math::deltaAngle(0, tr().eulerAngles().y), 0, 1e-2) << "through 0, not 180";
    frames(5);
    EXPECT_TRUE(math::approx(tr().rotation(), math::euler(0, 10, 0)));
}

TEST_F(TweenKindsTest, RelativeEulerTurnsAddAnglesSoTheyCanSpinFully) {
    tween::localRotateTo(tr(), Vec3(0, 360, 0), 1).setRelative().setEase(Ease::Linear);
    frames(6);
    // A turn of 360 degrees ends in the orientation it began with, so interpolating between the
    // two orientations would not move at all. Adding angles gives 180 halfway.
    EXPECT_NEAR(tr().localEulerAngles().y, 180, 1e-2);
    frames(5);
    EXPECT_TRUE(math::approx(tr().localRotation(), math::identity()));
}

TEST_F(TweenKindsTest, RelativeOneAxisTurnsStackFromWhereverTheRotationIs) {
    tween::localRotateTo(tr(), Vec3(-20, 0, 0), 0.1f).setRelative();
    frames(3);
    tween::localRotateTo(tr(), Vec3(20, 0, 0), 0.2f).setRelative();
    frames(4);
    // -20 and then +20 cancel out, provided the second turn starts from the -20 the first one left
    // behind.
    EXPECT_TRUE(math::approx(tr().localRotation(), math::identity(), 1e-5f));
}

TEST_F(TweenKindsTest, QuaternionAndLocalTargetsEndExactly) {
    Transform& child = tr().child(0);
    tr().setEulerAngles(Vec3(0, 90, 0));
    const Quat q = math::euler(30, 40, 50);
    // OutBack overshoots its target on the way, so this also checks that the last update lands on
    // the target itself.
    tween::localRotateTo(child, q, 0.3f).setEase(Ease::OutBack);
    frames(5);
    EXPECT_TRUE(math::approx(child.localRotation(), q, 1e-7f)) << "the transform normalises";
    // The parent is turned by 90 degrees, so to reach a world rotation of zero the child's local
    // rotation has to cancel that turn.
    tween::rotateTo(child, Vec3(0, 0, 0), 0.3f);
    frames(5);
    EXPECT_TRUE(math::approx(child.rotation(), math::identity()));
}

TEST_F(TweenKindsTest, LookAtFacesThePointFixedAtCreationFromWhereTheObjectStarts) {
    tween::lookAt(tr(), Vec3(10, 0, 0), 0.5f).setDelay(0.2f);
    // Two frames are 0.1 s, still inside the 0.2 s delay.
    frames(2);
    tr().setPosition(Vec3(0, 0, 20));  // moves during the delay
    frames(10);
    // The direction is the fixed point minus the moved position: (10, 0, 0) - (0, 0, 20) = (10, 0,
    // -20). Seen from the old position it would be plain +x.
    EXPECT_TRUE(math::approx(tr().forward(), math::normalize(Vec3(10, 0, -20)), 1e-4f));
}

// One shake variant. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores; PrintTo keeps failure messages to that name.
struct ShakeCase {
    const char* name;
    friend void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
    bool rotation;
    bool fadeOut;
};

class TweenShakeTest : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {
  public:
    /// The offsets of a 1 s shake, read each frame, after seeding the random source.
    std::vector<Vec3> run(uint32_t seed) {
        // Each run starts from the same pose and a fresh seed, set before the shake is made, so
        // that two runs can be compared value by value.
        tr().setLocalPosition(Vec3(1, 2, 3));
        tr().setLocalRotation(math::euler(0, 45, 0));
        Random::seed(seed);
        const ShakeCase& c = GetParam();
        if (c.rotation)
            tween::shakeRotation(tr(), 1, Vec3(20, 10, 5), 10, 90, c.fadeOut);
        else
            tween::shakePosition(tr(), 1, Vec3(0.5f, 0.2f, 0.1f), 10, 90, c.fadeOut);
        std::vector<Vec3> path;
        // Twelve frames cover the zero step, the full second and one frame more, so the last
        // sample is taken at rest and no shake runs on into the next call.
        for (int i = 0; i < 12; ++i) {
            frames(1);
            path.push_back(c.rotation ? offsetAngles() : tr().localPosition() - Vec3(1, 2, 3));
        }
        return path;
    }
    // The rotation relative to the starting 45 degree turn, as angles around zero: a reading of
    // 350 becomes -10, so its size can be compared with the strength.
    Vec3 offsetAngles() {
        Vec3 e = math::eulerAngles(glm::inverse(math::euler(0, 45, 0)) * tr().localRotation());
        for (int i = 0; i < 3; ++i)
            e[i] = math::deltaAngle(0, e[i]);
        return e;
    }
};

TEST_P(TweenShakeTest, StaysWithinItsStrengthRepeatsWithASeedAndEndsAtRest) {
    const ShakeCase& c = GetParam();
    const std::vector<Vec3> first = run(42);
    const std::vector<Vec3> again = run(42);
    EXPECT_EQ(first, again) << "a seeded run repeats exactly";
    const Vec3 limit = c.rotation ? Vec3(20, 10, 5) : Vec3(0.5f, 0.2f, 0.1f);
    float moved = 0;
    // The last sample is left out because it is the rest pose, which is checked separately.
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        for (int a = 0; a < 3; ++a)
            EXPECT_LE(std::abs(first[i][a]), limit[a] * 1.001f + 1e-4f);
        moved = std::max(moved, glm::length(first[i]));
    }
    // Without this, a shake that never moved would pass the limit check.
    EXPECT_GT(moved, glm::length(limit) * 0.1f) << "it does shake";
    EXPECT_EQ(first.back(), Vec3(0)) << "back exactly where it began";
    EXPECT_NE(run(7), first) << "another seed, another shake";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenShakeTest,
                         ::testing::Values(ShakeCase{"position", false, true},
                                           ShakeCase{"positionNoFade", false, false},
                                           ShakeCase{"rotation", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenKindsTest, IntegerTweensRoundAndEndExactly) {
    Gauge& g = *gauge;
    g.coins = 10;
    std::vector<int> seen;
    tween::to(
        g, [&g] { return g.coins; }, [&g](int v) { g.coins = v; }, 13, 0.25f)
        .setEase(Ease::Linear)
        .onUpdate([&] { seen.push_back(g.coins); });
    frames(6);
    // Progress is 0, 0.4, 0.8 and then 1, since the fourth frame passes 0.25 s and is clamped.
    // That gives 10, 11.2, 12.4 and 13 before rounding. The spare frames add no entries because a
    // finished tween no longer updates.
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13}));
}

TEST_F(TweenKindsTest, VectorAndQuaternionGettersAndSettersWork) {
    Vec3 v(0);
    Quat q = math::identity();
    Gauge& g = *gauge;
    // The gauge is merely the object the tween is tied to; the values live in locals captured by
    // reference, so the tweens must finish before the test returns.
    tween::to(
        g, [&v] { return v; }, [&v](Vec3 n) { v = n; }, Vec3(1, 2, 3), 0.2f);
    tween::to(
        g, [&q] { return q; }, [&q](Quat n) { q = n; }, math::euler(0, 90, 0), 0.2f);
    frames(4);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    EXPECT_EQ(q, math::euler(0, 90, 0));
}

TEST_F(TweenKindsTest, DefaultEaseIsOutQuad) {
    float seen = 0;
    tween::virtualFloat(0, 1, 1, [&](float v) { seen = v; });
    frames(6);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(seen, 0.75f, 1e-5);
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without gaps from 0 to InOutBounce; one added after it
    // would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(evaluateEase(e, 0), 0) << i;
        EXPECT_EQ(evaluateEase(e, 1), 1) << i;
        // The tolerance is wide because some curves are very steep at an end: InCirc at 0.999 is
        // still about 0.045 short of 1.
        EXPECT_NEAR(evaluateEase(e, 0.999f), 1, 0.05f) << i << " is continuous at the end";
        EXPECT_NEAR(evaluateEase(e, 0.001f), 0, 0.05f) << i << " is continuous at the start";
    }
}

TEST(TweenEaseTest, KnownPointsOfTheCurves) {
    struct Point {
        Ease ease;
        float t, value;
    };
    // Inputs chosen so that the result can be worked out by hand: OutSine at 1/3 is sin 30° = 0.5,
    // InExpo at 0.5 is 2^-5, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and OutBounce first
    // touches 1 at 1/2.75.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32}, {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},      {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::InOutBack, 0.5f, 0.5f},   {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(evaluateEase(p.ease, p.t), p.value, 1e-5) << static_cast<int>(p.ease);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0) << "back pulls back first";
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1) << "and overshoots at the end";
}

struct AccessorCase {
    const char* name;
    friend void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }
    std::function<Tween(Gauge&)> make;  // 0.2 s
    // Packs the property into a Vec4, padded with zeros, so that a single comparison serves every
    // property type.
    std::function<Vec4(const Gauge&)> read;
    Vec4 expected;
};

class AccessorTweenTest : public TweenFixture,
                          public ::testing::WithParamInterface<AccessorCase> {};

TEST_P(AccessorTweenTest, ReachesItsEndThroughTheComponentsAccessors) {
    // Non-zero start values reveal a tween that writes more than its own part: anchoredX must keep
    // y at 6, and alphaOnly must keep the three colour channels.
    gauge->anchored = Vec2(5, 6);
    gauge->tint = Vec4(0.1f, 0.2f, 0.3f, 1);
    const AccessorCase& c = GetParam();
    c.make(*gauge);
    frames(4);
    EXPECT_EQ(c.read(*gauge), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AccessorTweenTest,
    ::testing::Values(
        AccessorCase{"anchoredPosition",
                     [](Gauge& g) { return tween::anchorPosTo(g, Vec2(0, -1000), 0.2f); },
                     [](const Gauge& g) { return Vec4(g.anchored, 0, 0); }, Vec4(0, -1000, 0, 0)},
        AccessorCase{"anchoredX", [](Gauge& g) { return tween::anchorPosAxisTo(g, 0, -50, 0.2f); },
                     [](const Gauge& g) { return Vec4(g.anchored, 0, 0); }, Vec4(-50, 6, 0, 0)},
        AccessorCase{"color", [](Gauge& g) { return tween::colorTo(g, Vec4(1, 0, 0, 0.5f), 0.2f); },
                     [](const Gauge& g) { return g.tint; }, Vec4(1, 0, 0, 0.5f)},
        AccessorCase{"alphaOnly", [](Gauge& g) { return tween::fadeTo(g, 0.8f, 0.2f).from(0.0f); },
                     [](const Gauge& g) { return g.tint; }, Vec4(0.1f, 0.2f, 0.3f, 0.8f)},
        AccessorCase{"fill", [](Gauge& g) { return tween::fillTo(g, 0.6f, 0.2f); },
                     [](const Gauge& g) { return Vec4(g.fill, 0, 0, 0); }, Vec4(0.6f, 0, 0, 0)},
        AccessorCase{"blendShape", [](Gauge& g) { return tween::blendShapeTo(g, 2, 100, 0.2f); },
                     [](const Gauge& g) { return Vec4(g.shapes[0], g.shapes[1], g.shapes[2], 0); },
                     Vec4(0, 0, 100, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenKindsTest, SharedColourObjectsFadeAndDieWithTheirOwner) {
    struct Swatch {
        Vec4 c{0.5f, 0.5f, 0.5f, 1};
        Vec4 color() const { return c; }
        void setColor(const Vec4& v) { c = v; }
    };
    auto swatch = std::make_shared<Swatch>();
    tween::fadeTo(*gauge, swatch, 0.25f, 0.2f);
    frames(4);
    EXPECT_EQ(swatch->c, Vec4(0.5f, 0.5f, 0.5f, 0.25f));
    tween::colorTo(*gauge, swatch, Vec4(1), 1).onKill(note("kill"));
    frames(2);
    // Destroys the component the tween is tied to, while the swatch itself stays alive through the
    // local pointer.
    engine.scene().destroy(*gauge);
    frames(2);
    // Read after two more frames, because the destruction takes effect at the end of a frame and
    // the tween may still write until then.
    const Vec4 frozen = swatch->c;
    frames(5);
    EXPECT_EQ(swatch->c, frozen);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens->liveCount(), 0);
}

// A type without the accessors must not be accepted (checked at compile time).
struct NoAccessors : Object {};
// NoAccessors derives from Object, so what rules it out is the missing accessors and not its base
// class.
static_assert(!HasColor<NoAccessors> && !HasFillAmount<NoAccessors>);
static_assert(HasColor<Gauge> && HasFillAmount<Gauge> && HasBlendShapes<Gauge> &&
              HasAnchoredPosition<Gauge>);

}  // namespace
}  // namespace snoozle::test
