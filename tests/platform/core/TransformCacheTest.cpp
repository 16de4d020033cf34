// The cached world pose must read exactly what recomputing the parent chain reads, after any
// write anywhere above. The reference below is that recomputation, done from the local values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {
namespace {

// Recurses up to the topmost transform and multiplies on the way back, parent on the left, so a
// Finger gives Root * Arm * Hand * Finger. Nothing is stored, so the result depends on the local
// values alone.
Mat4 chainMatrix(const Transform& t) {
    const Mat4 local = math::trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? chainMatrix(*t.parent()) * local : local;
}
Vec3 chainPosition(const Transform& t) {
    // Takes the local position through the parent's matrix, with w = 1 so that the parent's
    // translation counts. The transform's own rotation and scale do not move its own origin and
    // are left out.
    return t.parent() ? Vec3(chainMatrix(*t.parent()) * Vec4(t.localPosition(), 1.0f))
                      : t.localPosition();
}
Quat chainRotation(const Transform& t) {
    // Normalised at each level below the top, while a topmost transform returns its local rotation
    // untouched. As the comparison is exact, a normalisation added or left out would show as a
    // difference in the last bits.
    return t.parent() ? glm::normalize(chainRotation(*t.parent()) * t.localRotation())
                      : t.localRotation();
}

// Bit for bit, so that cached play repeats the uncached play exactly.
void expectFresh(const Transform& t, const std::string& after) {
    EXPECT_EQ(t.position(), chainPosition(t)) << t.name() << " after " << after;
    EXPECT_EQ(t.rotation(), chainRotation(t)) << t.name() << " after " << after;
    EXPECT_EQ(t.localToWorld(), chainMatrix(t)) << t.name() << " after " << after;
    EXPECT_EQ(t.worldToLocal(), glm::inverse(chainMatrix(t))) << t.name() << " after " << after;
}

class TransformCacheTest : public ::testing::Test {
  protected:
    // Root > Arm > Hand > Finger, and Other beside them; every pose read once, so that every
    // cache is filled before a write.
    void SetUp() override {
        engine.loadScene([](Scene& s) {
            Transform& root = s.createObject("Root").transform();
            Transform& arm = s.createObject("Arm", &root).transform();
            Transform& hand = s.createObject("Hand", &arm).transform();
            s.createObject("Finger", &hand).transform().setLocalPosition({0, 0.1f, 0.05f});
            root.setLocalPosition({1, 2, 3});
            arm.setLocalRotation(math::euler(10, 20, 30));
            arm.setLocalPosition({0.5f, 0, 0});
            hand.setLocalScale({1, 2, 0.5f});
            hand.setLocalPosition({0, 0.4f, 0});
            s.createObject("Other").transform().setLocalRotation(math::euler(0, 90, 0));
        });
        engine.frame(1.0 / 60);
        // Fills the caches. With an empty cache the first read after a write would be computed
        // anew anyway, and a missed invalidation would go unseen.
        readAll("the load");
    }

  public:
    // Looks the object up by name on each call and dereferences the result, so the name must exist
    // in the current scene.
    Transform& t(const char* name) { return engine.scene().findObject(name)->transform(); }
    void readAll(const std::string& after) {
        for (const char* n : {"Root", "Arm", "Hand", "Finger", "Other"})
            expectFresh(t(n), after);
    }
    Engine engine;
};

TEST_F(TransformCacheTest, EveryWriteAboveReachesTheWorldPoseBelow) {
    // The writes run in this order on one scene, and each builds on the tree the earlier ones
    // left. The Hand goes from Arm to Other and then to the top level, and the Arm ends below the
    // Finger, giving Hand > Finger > Arm.
    const std::pair<const char*, std::function<void(TransformCacheTest&)>> kWrites[] = {
        {"moving the root",
         [](auto& f) {
             f.t("Root").setLocalPosition({-2, 0, 1});
         }},
        {"turning the arm", [](auto& f) { f.t("Arm").setLocalRotation(math::euler(0, 45, 0)); }},
        {"scaling the root",
         [](auto& f) {
             f.t("Root").setLocalScale({2, 2, 2});
         }},
        {"turning the root in world space",
         [](auto& f) {
             f.t("Root").rotate({0, 30, 0}, Space::World);
         }},
        {"placing the hand in the world",
         [](auto& f) {
             // The Hand is still below the turned Arm and the scaled Root here, so a world pose
             // has to be converted into local values before it is stored.
             f.t("Hand").setPositionAndRotation({3, 1, 0}, math::euler(0, 0, 90));
         }},
        {"translating the finger",
         [](auto& f) {
             f.t("Finger").translate({0, 1, 0});
         }},
        {"moving the hand under Other", [](auto& f) { f.t("Hand").setParent(&f.t("Other")); }},
        {"moving Other, the hand's new parent",
         [](auto& f) {
             f.t("Other").setLocalPosition({0, 5, 0});
         }},
        {"moving the old parent, no longer above",
         [](auto& f) {
             // The Hand hangs under Other by now. Its pose must follow the new chain, and this
             // write to the Arm must not leak into it.
             f.t("Arm").setLocalPosition({9, 9, 9});
         }},
        {"moving the hand to the root, keeping local",
         [](auto& f) { f.t("Hand").setParent(nullptr, false); }},
        {"moving the arm under the finger", [](auto& f) { f.t("Arm").setParent(&f.t("Finger")); }},
        {"turning the hand, now above the arm",
         [](auto& f) { f.t("Hand").setLocalRotation(math::euler(5, 0, 0)); }},
        {"reordering siblings", [](auto& f) { f.t("Other").setSiblingIndex(0); }},
    };
    for (const auto& [what, write] : kWrites) {
        write(*this);
        // Reads all five objects, not just those below the write. This checks the present write
        // and also fills the caches again for the next one.
        readAll(what);
    }
    // The Arm is a grandchild of the Hand at this point, so isChildOf has to look further than the
    // direct parent. It also confirms that the last moves in the table really took place.
    EXPECT_TRUE(t("Arm").isChildOf(t("Hand")));
}

TEST_F(TransformCacheTest, WorldPoseSetOnAChildHoldsAndCarriesItsChildren) {
    Transform& hand = t("Hand");
    Transform& finger = t("Finger");
    const Vec3 fingerLocal = finger.localPosition();
    hand.setPosition({4, -1, 2});
    // Turning comes after placing, so the distance check below also shows that a rotation set in
    // the world leaves the position where it was.
    hand.setRotation(math::euler(0, 180, 0));
    // A tolerance is needed because the world position is stored as a local one and multiplied
    // back through the parents, which rounds.
    EXPECT_LT(glm::distance(hand.position(), Vec3(4, -1, 2)), 1e-5f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped and a value near 1 means equal.
    EXPECT_GT(std::abs(glm::dot(hand.rotation(), math::euler(0, 180, 0))), 1 - 1e-6f);
    EXPECT_EQ(finger.localPosition(), fingerLocal) << "a parent's move leaves the child's local";
    // The Hand's scale of (1, 2, 0.5) applies to the child's offset: (0, 0.1, 0.05) becomes (0,
    // 0.2, 0.025), and the half turn about y flips z, so the Finger lands near (4, -0.8, 1.975).
    EXPECT_EQ(finger.position(), hand.transformPoint(fingerLocal));
    readAll("setting the hand's world pose");
}

TEST_F(TransformCacheTest, CopiesAndNewChildrenReadTheirOwnPlace) {
    Transform& arm = t("Arm");
    // Copies the Arm with everything below it, so child 0 of the copy is the copied Hand and child
    // 0 of that is the copied Finger.
    GameObject& copy =
        engine.scene().instantiate(arm.gameObject(), {0, 3, 0}, math::euler(0, 0, 45));
    Transform& copyHand = copy.transform().child(0);
    expectFresh(copyHand, "instantiating the arm");
    expectFresh(copyHand.child(0), "instantiating the arm");
    // Created under a parent whose pose has already been read, so the new child must start from
    // that pose and not from an empty one.
    Transform& late = engine.scene().createObject("Late", &copyHand.child(0)).transform();
    expectFresh(late, "adding a child to the copy");
    // The write is made three levels above Late, after Late was read once, so it has to pass
    // through the copied Hand and Finger to reach it.
    copy.transform().setLocalPosition({0, -3, 0});
    expectFresh(late, "moving the copy");
    readAll("copying the arm");
}

}  // namespace
}  // namespace snoozle::test
