/*
 * Checks the scene queries: single and listed raycasts, sphere casts and sphere overlaps. Most
 * tests share one row of objects along +z, so the layer mask, the trigger flag and the distance
 * decide which object answers. The queries are called directly between frames, and hits are
 * identified by object name, then by distance, normal, collider or body where these matter.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsScene.hpp"

namespace snoozle::test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

// Along +z from the origin: a wall on layer 8 at z = 5, a trigger at z = 3 on layer 9, an
// ignore-raycast box at z = 2 and a body at z = 7.
void corridor(Scene& s) {
    // The wall is 0.5 thick, so its near face is at 5 - 0.25 = 4.75, and it reaches 2 to each side
    // in x and y. The expected distances below rest on these sizes.
    makeBox(s, "Wall", Vec3(0, 0, 5), Vec3(4, 4, 0.5f)).setLayer(8);
    GameObject& trigger = makeBox(s, "Trigger", Vec3(0, 0, 3), Vec3(4, 4, 0.5f));
    trigger.getComponent<BoxCollider>()->setTrigger(true);
    trigger.setLayer(9);
    makeBox(s, "Ignored", Vec3(0, 0, 2), Vec3(4, 4, 0.5f)).setLayer(Layers::kIgnoreRaycast);
    GameObject& body = makeSphere(s, "Body", Vec3(0, 0, 7), 0.5f, 1);
    // Kinematic, so gravity does not pull the body off the ray's line during the step that load()
    // runs.
    body.getComponent<Rigidbody>()->setKinematic(true);
}

struct RayCase {
    // Bit n admits layer n, so 1u << 8 admits the wall's layer alone and 0 admits nothing.
    uint32_t mask;
    float maxDistance;
    const char* expected;  // "" for no hit
};

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestColliderThatTheMaskAdmits) {
    load(corridor);
    const uint32_t wall = 1u << 8, trigger = 1u << 9, ignored = 1u << Layers::kIgnoreRaycast;
    const RayCase cases[] = {
        {Physics::kDefaultRaycastLayers, Physics::kInfinity, "Trigger"},  // ignore layer left out
        {Physics::kAllLayers, Physics::kInfinity, "Ignored"},             // named in the mask
        {ignored, Physics::kInfinity, "Ignored"},
        {wall, Physics::kInfinity, "Wall"},
        {wall, 4.0f, ""},  // the wall's face is at 4.75
        {trigger | wall, Physics::kInfinity, "Trigger"},
        {1u << 0, Physics::kInfinity, "Body"},  // the body sits on layer Default
        {0u, Physics::kInfinity, ""},
    };
    for (const RayCase& c : cases) {
        auto hit = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), c.maxDistance, c.mask);
        SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask) + " expects " + c.expected);
        ASSERT_EQ(hit.has_value(), *c.expected != '\0');
        if (hit) {
            EXPECT_EQ(hit->gameObject->name(), c.expected);
        }
    }
    // The direction has length 2, yet the distance must come back in world units as 4.75; measured
    // in multiples of the direction it would be 2.375.
    auto wallHit = Physics::raycast(Vec3(0, 1, 0), Vec3(0, 0, 2), 100, wall);
    ASSERT_TRUE(wallHit);
    EXPECT_NEAR(wallHit->distance, 4.75f, 1e-3f);
    EXPECT_NEAR(wallHit->point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(wallHit->point.y, 1, 1e-4f);
    EXPECT_NEAR(wallHit->normal.z, -1, 1e-4f);
    // The wall was built without a mass and so has no Rigidbody to report.
    EXPECT_EQ(wallHit->rigidbody.get(), nullptr);
    auto bodyHit = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), 100, 1u);
    ASSERT_TRUE(bodyHit);
    EXPECT_EQ(bodyHit->rigidbody.get(), &get<Rigidbody>(engine, "Body"));
    EXPECT_EQ(bodyHit->collider.get(), object(engine, "Body").getComponent<Collider>());
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirstAndSkipsCollidersItStartsIn) {
    load(corridor);
    // The near faces lie at 1.75, 2.75, 4.75 and 6.5, which gives the order expected below. The
    // trigger and the ignore-raycast layer count here because the mask names every layer.
    auto hits = Physics::raycastAll(Vec3(0.0f), Vec3(0, 0, 1), 100, Physics::kAllLayers);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Trigger", "Wall", "Body"}));
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // From inside the wall: the wall is not hit, the body behind it is.
    auto fromInside = Physics::raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), 100, Physics::kAllLayers);
    // Has to stop the test when there is no hit, as the next line dereferences the result.
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->gameObject->name(), "Body");
}

TEST_F(PhysicsQueryTest, RaycastSeesALayerChangeAtOnceAndIgnoresDisabledColliders) {
    load(corridor);
    // No frame runs between this change and the raycast, so the query must see the new layer
    // without waiting for a physics step.
    object(engine, "Trigger").setLayer(8);
    auto hit = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), 100, 1u << 9);
    EXPECT_FALSE(hit);
    // The trigger now shares layer 8 with the wall and stands in front of it, so getting the wall
    // proves that the disabled collider was skipped.
    get<BoxCollider>(engine, "Trigger").setEnabled(false);
    hit = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), 100, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Wall");
}

TEST_F(PhysicsQueryTest, SphereCastStopsAtTheFirstSurfaceItTouches) {
    load(corridor);
    // The path runs 0.5 beside the wall's edge at x = 2. The sphere of radius 1 touches that edge
    // when its centre is still sqrt(1 - 0.25) = 0.866 short of the face, so it travels 4.75 -
    // 0.866 = 3.884.
    auto hit = Physics::sphereCast(Vec3(2.5f, 0, 0), 1.0f, Vec3(0, 0, 1), 100, 1u << 8);
    ASSERT_TRUE(hit);  // the ray itself passes beside the wall; the sphere grazes it
    EXPECT_EQ(hit->gameObject->name(), "Wall");
    EXPECT_NEAR(hit->distance, 4.75f - std::sqrt(1.0f - 0.25f), 0.02f);
    EXPECT_FALSE(Physics::raycast(Vec3(2.5f, 0, 0), Vec3(0, 0, 1), 100, 1u << 8));
}

TEST_F(PhysicsQueryTest, SphereOverlapReturnsOneEntryPerColliderOfACompound) {
    load([](Scene& s) {
        GameObject& body = makeBox(s, "Body", Vec3(0.0f), Vec3(1.0f), 1);
        body.getComponent<Rigidbody>()->setKinematic(true);
        // The arm is parented after it is built because makeSphere takes no parent. It gets no
        // Rigidbody of its own and so counts as part of the body's compound.
        makeSphere(s, "Arm", Vec3(1, 0, 0), 0.3f).transform().setParent(&body.transform());
        GameObject& leg = s.createObject("Leg", &body.transform());
        leg.transform().setLocalPosition(Vec3(0, -1, 0));
        leg.addComponent<CapsuleCollider>().setRadius(0.2f);
        makeBox(s, "Far", Vec3(0, 0, 10));                      // outside
        // The nearest point is (1.5, 1.5, 0), about 2.12 from the centre and outside the radius of
        // 2, although the bounding boxes overlap.
        makeBox(s, "Corner", Vec3(2.0f, 2.0f, 0), Vec3(1.0f));  // AABB overlaps, shape does not
        makeBox(s, "Edge", Vec3(0, 2.4f, 0), Vec3(1.0f));       // touches at distance 1.9
        // A trigger belongs in the result too: an overlap query without further arguments does not
        // leave triggers out.
        GameObject& sensor = makeSphere(s, "Sensor", Vec3(-1.5f, 0, 0), 0.2f);
        sensor.getComponent<SphereCollider>()->setTrigger(true);
    });
    auto found = Physics::overlapSphere(Vec3(0.0f), 2.0f);
    std::vector<std::string> names;
    for (const Ref<Collider>& c : found)
        names.push_back(c->name());
    // Compares the order as well as the names: the colliders are expected in the order the scene
    // created them, not by distance.
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Arm", "Leg", "Edge", "Sensor"}));
    Rigidbody* body = &get<Rigidbody>(engine, "Body");
    // The first three entries are the compound's parts. Arm and Leg must lead to the Rigidbody on
    // their parent, while Edge, the fourth, has none.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(found[i]->attachedRigidbody(), body);
    EXPECT_EQ(found[3]->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace snoozle::test
