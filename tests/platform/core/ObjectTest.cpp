/*
 * Checks lookups, parenting, rotation conventions, layers and cloning by building small object
 * trees in a real Engine and asserting on the result. The tests that need a scene fill it through
 * loadScene with a lambda, run one frame, and then find their objects again by name, since the
 * references made inside the lambda are local to it. Shape and Circle carry no data and exist to
 * be found; Linked carries fields and references to be copied. The call log that calls() returns
 * is shared between tests, so the fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "platform/core/CallRecorder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Shape : public Component {
    SNOOZLE_COMPONENT(Shape, Component)
};
// Derives from Shape so that a lookup for Shape has to match a subclass as well as the class
// itself.
class Circle : public Shape {
    SNOOZLE_COMPONENT(Circle, Shape)
};

// Holds references into and out of its own tree, so a copy shows how they are remapped.
class Linked : public CallRecorder {
    SNOOZLE_COMPONENT(Linked, CallRecorder)
  public:
    int speed = 0;
    std::string title;
    Ref<GameObject> inside;
    Ref<Transform> outside;
    std::vector<Ref<Linked>> peers;
    int notCopied = 0;  // run-time state: not a scene field
    // Names the fields that instantiate carries over. A member left out of this list, like
    // notCopied, keeps its default value in a copy.
    static void describe(TypeBuilder<Linked>& b) {
        b.field("speed", &Linked::speed)
            .field("title", &Linked::title)
            .field("inside", &Linked::inside)
            .field("outside", &Linked::outside)
            .field("peers", &Linked::peers);
    }
};
SNOOZLE_REGISTER(Linked);

class ObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { calls().clear(); }
    Scene& scene() { return engine.scene(); }
    Engine engine;
};

TEST_F(ObjectTest, LookupsFollowScenePreOrderAndSkipInactiveUnlessAsked) {
    engine.loadScene([](Scene& s) {
        // Pre-order here is A, A1, A11, A2, B. A11 is active itself but sits under the inactive
        // A1, so lookups treat it as inactive.
        GameObject& a = s.createObject("A");
        GameObject& a1 = s.createObject("A1", &a.transform());
        a1.addComponent<Shape>();
        a1.setActive(false);
        s.createObject("A11", &a1.transform()).addComponent<Circle>();
        s.createObject("A2", &a.transform()).addComponent<Circle>();
        s.createObject("B").addComponent<Shape>();
    });
    engine.frame(1.0 / 60);
    GameObject& a = *scene().findObject("A");
    auto names = [](const std::vector<Shape*>& list) {
        std::string out;
        for (auto* c : list)
            out += c->name() + " ";
        return out;
    };
    EXPECT_EQ(scene().findFirst<Shape>()->name(), "A2") << "derived classes match";
    EXPECT_EQ(scene().findFirst<Shape>(true)->name(), "A1");
    EXPECT_EQ(names(scene().findAll<Shape>()), "A2 B ");
    EXPECT_EQ(names(scene().findAll<Shape>(true)), "A1 A11 A2 B ");
    EXPECT_EQ(names(a.getComponentsInChildren<Shape>()), "A2 ");
    EXPECT_EQ(names(a.getComponentsInChildren<Shape>(true)), "A1 A11 A2 ");
    EXPECT_EQ(scene().findFirst(typeInfoOf<Shape>())->name(), "A2");
    GameObject& a11 = a.transform().find("A1/A11")->gameObject();
    EXPECT_EQ(a11.name(), "A11");
    // The search starts at the object itself, so A11's own Circle wins over the Shape on its
    // parent A1.
    EXPECT_EQ(a11.getComponentInParent<Shape>(true)->name(), "A11");
    EXPECT_EQ(a11.getComponentInParent<CallRecorder>(true), nullptr);
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPoseUnlessToldToKeepLocal) {
    engine.loadScene([](Scene& s) {
        GameObject& p = s.createObject("P");
        p.transform().setPosition({1, 2, 3});
        p.transform().setRotation(math::euler(0, 90, 0));
        p.transform().setLocalScale({2, 2, 2});
        GameObject& c = s.createObject("C");
        c.transform().setPosition({4, 0, 0});
        s.createObject("D").transform().setLocalPosition({1, 0, 0});
    });
    engine.frame(1.0 / 60);
    Transform& p = scene().findObject("P")->transform();
    Transform& c = scene().findObject("C")->transform();
    Transform& d = scene().findObject("D")->transform();
    // Keeping the world pose means new local values: under a parent scaled by 2, C needs a local
    // scale of 0.5 for its lossy scale to stay 1.
    c.setParent(&p);
    expectNear(c.position(), {4, 0, 0});
    expectNear(c.lossyScale(), {1, 1, 1});
    d.setParent(&p, false);
    expectNear(d.localPosition(), {1, 0, 0});
    // Local +x of a parent turned 90 degrees about y (and scaled 2) is world -2z.
    expectNear(d.position(), {1, 2, 1});
    // C is already a child of P, so this would close a loop. The call returns without throwing and
    // leaves P a root, with its two children in the order they were attached.
    p.setParent(&c);
    EXPECT_EQ(p.parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(p.child(0).gameObject().name(), "C");
    EXPECT_EQ(p.child(1).gameObject().name(), "D");
    d.setSiblingIndex(0);
    EXPECT_EQ(p.child(0).gameObject().name(), "D");
    EXPECT_THROW(p.child(5), NullReferenceError);
}

TEST_F(ObjectTest, MathConventionsAreLeftHandedYUpWithZxyEuler) {
    expectNear(math::euler(0, 90, 0) * math::kForward, {1, 0, 0});
    expectNear(math::euler(90, 0, 0) * math::kForward, {0, -1, 0});  // +x pitch looks down
    expectNear(math::euler(0, 0, 90) * math::kRight, {0, 1, 0});
    // z first, then x, then y: the roll is applied in the object's own frame.
    const Quat zxy = math::euler(30, 40, 50);
    // A product applies its rightmost factor first, so this spells out roll 50, then pitch 30,
    // then yaw 40.
    const Quat composed = math::euler(0, 40, 0) * math::euler(30, 0, 0) * math::euler(0, 0, 50);
    EXPECT_NEAR(math::angle(zxy, composed), 0, 1e-3f);
    // Angles outside 0 to 360 come back wrapped into it: -10 turns into 350 and 370 into 10.
    expectNear(math::eulerAngles(math::euler(-10, 370, 20)), {350, 10, 20}, 1e-3f);
    expectNear(math::lookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
    expectNear(math::lookRotation({1, 0, 0}) * math::kUp, {0, 1, 0});
    const Quat half = math::slerp(math::identity(), math::euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(math::angle(half, math::euler(0, 45, 0)), 0, 1e-3f);
}

TEST_F(ObjectTest, TranslateMovesAlongOwnAxesAndLossyScaleMultipliesDown) {
    engine.loadScene([](Scene& s) {
        GameObject& p = s.createObject("P");
        p.transform().setLocalScale({2, 3, 4});
        p.transform().setRotation(math::euler(0, 90, 0));
        GameObject& c = s.createObject("C", &p.transform());
        c.transform().setLocalScale({0.5f, 2, 1});
    });
    engine.frame(1.0 / 60);
    Transform& p = scene().findObject("P")->transform();
    // P's own +z is world +x after the 90-degree yaw. Its scale doesn't stretch the step: one unit
    // moves it by 1, not by the z scale of 4.
    p.translate({0, 0, 1});
    expectNear(p.position(), {1, 0, 0});
    p.translate({0, 0, 1}, Space::World);
    expectNear(p.position(), {1, 0, 1});
    // Component by component: 2 * 0.5 = 1, 3 * 2 = 6, 4 * 1 = 4. C isn't turned against P, so the
    // axes line up.
    expectNear(scene().findObject("C")->transform().lossyScale(), {1, 6, 4});
}

TEST_F(ObjectTest, LayersHaveNamesAndTagsCompareExactly) {
    EXPECT_EQ(Layers::nameOf(Layers::kIgnoreRaycast), "Ignore Raycast");
    EXPECT_EQ(Layers::indexOf("UI"), 5);
    EXPECT_EQ(Layers::indexOf("Nope"), -1);
    // Each name sets the bit of its index, so Default (0) and Water (4) give 1 + 16 = 17.
    EXPECT_EQ(Layers::mask({"Default", "Water"}), (1u << 0) | (1u << 4));
    engine.loadScene([](Scene& s) {
        GameObject& p = s.createObject("P");
        s.createObject("C", &p.transform());
        // Set after C is attached, so a recursive setter would have changed C too.
        p.setLayer(4);
        p.setTag("Player");
    });
    engine.frame(1.0 / 60);
    GameObject& p = *scene().findObject("P");
    EXPECT_EQ(p.transform().child(0).gameObject().layer(), 0) << "layers are not recursive";
    EXPECT_TRUE(p.compareTag("Player"));
    EXPECT_FALSE(p.compareTag("player"));
}

TEST_F(ObjectTest, InstantiateCopiesFieldsRemapsInnerReferencesAndRunsCreateAtOnce) {
    engine.loadScene([](Scene& s) {
        GameObject& world = s.createObject("World");
        GameObject& root = s.createObject("Thing");
        GameObject& kid = s.createObject("Kid", &root.transform());
        s.createObject("Off", &root.transform()).setActive(false);
        auto& top = root.addComponent<Linked>();
        auto& low = kid.addComponent<Linked>();
        top.speed = 7;
        top.title = "hello";
        // One reference into the tree, one out of it, and a list holding the child's component and
        // the component itself: the cases that a copy has to tell apart.
        top.inside = Ref<GameObject>(kid);
        top.outside = Ref<Transform>(world.transform());
        top.peers = {Ref<Linked>(low), Ref<Linked>(top)};
        top.notCopied = 99;
        kid.addComponent<Circle>().setEnabled(false);
    });
    engine.frame(1.0 / 60);
    // Drops what the load and the first frame logged, so the log compared below holds just the
    // calls made by instantiate.
    calls().clear();
    GameObject& original = *scene().findObject("Thing");
    // Moves the original first, so the copy's position can be seen to come from the argument.
    original.transform().setPosition({1, 2, 3});
    GameObject& copy = scene().instantiate(original, Vec3(5, 0, 0), math::identity());

    EXPECT_EQ(copy.name(), "Thing(Clone)");
    EXPECT_EQ(copy.transform().child(0).gameObject().name(), "Kid") << "only the root is renamed";
    EXPECT_FALSE(copy.transform().child(1).gameObject().activeSelf());
    expectNear(copy.transform().position(), {5, 0, 0});
    // No frame has run since instantiate, so create and enable ran inside it, parent before child.
    // Off adds nothing because it has no CallRecorder.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Thing(Clone):create", "Thing(Clone):enable",
                                                 "Kid:create", "Kid:enable"}));
    auto& top = *copy.getComponent<Linked>();
    GameObject& kidCopy = copy.transform().child(0).gameObject();
    EXPECT_EQ(top.speed, 7);
    EXPECT_EQ(top.title, "hello");
    EXPECT_EQ(top.notCopied, 0);
    EXPECT_TRUE(top.inside == Ref<GameObject>(kidCopy));
    EXPECT_EQ(top.outside->gameObject().name(), "World") << "outside references are kept";
    ASSERT_EQ(top.peers.size(), 2u);
    EXPECT_TRUE(top.peers[0] == Ref<Linked>(kidCopy.getComponent<Linked>()));
    EXPECT_TRUE(top.peers[1] == Ref<Linked>(top));
    EXPECT_FALSE(kidCopy.getComponent<Circle>()->enabled());
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls().back(), "Kid:after") << "the copy takes part in the next frame";
}

}  // namespace
}  // namespace snoozle::test
