#pragma once
// A small humanoid for puppet tests and benchmarks: an animated rig (bone names as the IK rig
// expects) and, beside it, a puppet whose ragdoll bodies sit flat under its first child, each
// named after its bone, with capsule colliders and configurable joints to the parent body.
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/PhysicsPuppet.hpp"

namespace snoozle::test {

/// One ragdoll body: its bone, the body it is jointed to, its capsule and mass.
struct RagdollPart {
    const char* bone;
    const char* parent;  ///< nullptr for the root body
    Vec3 center;         ///< capsule centre from the bone, along the segment
    float height;
    float radius;
    int direction;
    float mass;
};

/// The bodies of the humanoid, in scene order (parents before children).
inline const std::vector<RagdollPart>& ragdollParts() {
    static const std::vector<RagdollPart> parts = {
        {"Hips", nullptr, {0, 0.05f, 0}, 0.32f, 0.1f, 0, 6},
        {"Chest", "Hips", {0, 0.1f, 0}, 0.35f, 0.12f, 1, 8},
        {"Head", "Chest", {0, 0.1f, 0}, 0.25f, 0.1f, 1, 3},
        {"LeftUpperArm", "Chest", {0, -0.14f, 0}, 0.28f, 0.05f, 1, 2},
        {"LeftLowerArm", "LeftUpperArm", {0, -0.13f, 0}, 0.3f, 0.045f, 1, 1.2f},
        {"RightUpperArm", "Chest", {0, -0.14f, 0}, 0.28f, 0.05f, 1, 2},
        {"RightLowerArm", "RightUpperArm", {0, -0.13f, 0}, 0.3f, 0.045f, 1, 1.2f},
        {"LeftUpperLeg", "Hips", {0, -0.225f, 0.01f}, 0.45f, 0.07f, 1, 5},
        {"LeftLowerLeg", "LeftUpperLeg", {0, -0.225f, -0.01f}, 0.5f, 0.055f, 1, 3},
        {"RightUpperLeg", "Hips", {0, -0.225f, 0.01f}, 0.45f, 0.07f, 1, 5},
        {"RightLowerLeg", "RightUpperLeg", {0, -0.225f, -0.01f}, 0.5f, 0.055f, 1, 3},
    };
    return parts;
}

inline Transform& rigBone(Scene& s, const std::string& name, Transform& parent, Vec3 local) {
    Transform& t = s.createObject(name, &parent).transform();
    t.setLocalPosition(local);
    return t;
}

/// The animated rig under a root named "Rig" at origin: standing, arms hanging, feet just
/// above y = 0.
inline GameObject& buildRig(Scene& s, const Vec3& origin = Vec3(0.0f)) {
    GameObject& rig = s.createObject("Rig");
    rig.transform().setPosition(origin);
    Transform& hips = rigBone(s, "Hips", rig.transform(), {0, 1, 0});
    Transform& spine = rigBone(s, "Spine", hips, {0, 0.1f, 0});
    Transform& chest = rigBone(s, "Chest", spine, {0, 0.15f, 0});
    Transform& neck = rigBone(s, "Neck", chest, {0, 0.2f, 0});
    rigBone(s, "Head", neck, {0, 0.1f, 0});
    for (int side : {-1, 1}) {
        const std::string p = side < 0 ? "Left" : "Right";
        const float x = float(side);
        Transform& shoulder = rigBone(s, p + "Shoulder", chest, {x * 0.1f, 0.15f, 0});
        Transform& upper = rigBone(s, p + "UpperArm", shoulder, {x * 0.14f, 0, 0});
        Transform& lower = rigBone(s, p + "LowerArm", upper, {0, -0.28f, 0});
        rigBone(s, p + "Hand", lower, {0, -0.26f, 0});
        Transform& thigh = rigBone(s, p + "UpperLeg", hips, {x * 0.1f, -0.05f, 0});
        Transform& shin = rigBone(s, p + "LowerLeg", thigh, {0, -0.45f, 0.02f});
        rigBone(s, p + "Foot", shin, {0, -0.45f, -0.02f});
    }
    return rig;
}

/// Joint limits of every body (degrees): angular x in [-lowHigh, lowHigh], y and z +-swing.
inline void limitJoint(ConfigurableJoint& j, float twist = 80, float swing = 45) {
    for (int axis = 0; axis < 3; ++axis)
        j.setMotion(axis, JointMotion::Locked);
    for (int axis = 3; axis < 6; ++axis)
        j.setMotion(axis, JointMotion::Limited);
    j.setAngularXLimits(-twist, twist);
    j.setAngularYLimit(swing);
    j.setAngularZLimit(swing);
}

/// The first object of that name at or below root, depth-first (nullptr when none).
inline Transform* findBelow(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = findBelow(root.child(i), name)) return t;
    return nullptr;
}

/// The puppet object "Puppet" with its bodies under child 0 "Muscles", each at its bone's
/// world pose, following rig.
inline PhysicsPuppet& buildPuppet(Scene& s, GameObject& rig) {
    GameObject& puppet = s.createObject("Puppet");
    GameObject& root = s.createObject("Muscles", &puppet.transform());
    for (const RagdollPart& part : ragdollParts()) {
        const Transform& bone = *findBelow(rig.transform(), part.bone);
        GameObject& go = s.createObject(part.bone, &root.transform());
        go.transform().setPositionAndRotation(bone.position(), bone.rotation());
        CapsuleCollider& c = go.addComponent<CapsuleCollider>();
        c.setCenter(part.center);
        c.setHeight(part.height);
        c.setRadius(part.radius);
        c.setDirection(part.direction);
        go.addComponent<Rigidbody>().setMass(part.mass);
        if (!part.parent) continue;
        ConfigurableJoint& j = go.addComponent<ConfigurableJoint>();
        limitJoint(j);
        j.setConnectedBody(
            root.transform().find(part.parent)->gameObject().getComponent<Rigidbody>());
    }
    PhysicsPuppet& p = puppet.addComponent<PhysicsPuppet>();
    p.targetRoot = Ref<Transform>(rig.transform());
    return p;
}

/// A 20 x 1 x 20 static floor with its top at y = 0.
inline GameObject& buildFloor(Scene& s) {
    GameObject& floor = s.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({20, 1, 20});
    return floor;
}

}  // namespace snoozle::test
