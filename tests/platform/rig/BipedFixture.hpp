#pragma once
// A plain biped skeleton with the bone names the IK rig looks for: arms hanging, knees a
// little bent, about a metre and a half tall.
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {

inline Transform& bone(Scene& s, const char* name, Transform& parent, Vec3 local) {
    Transform& t = s.createObject(name, &parent).transform();
    t.setLocalPosition(local);
    return t;
}

/// Builds the skeleton under a new root object named "Rig" and returns the root.
inline GameObject& buildBiped(Scene& s) {
    GameObject& rig = s.createObject("Rig");
    Transform& hips = bone(s, "Hips", rig.transform(), {0, 1, 0});
    Transform& spine = bone(s, "Spine", hips, {0, 0.1f, 0});
    Transform& chest = bone(s, "Chest", spine, {0, 0.15f, 0});
    Transform& neck = bone(s, "Neck", chest, {0, 0.2f, 0});
    bone(s, "Head", neck, {0, 0.1f, 0});
    for (int side : {-1, 1}) {
        const std::string p = side < 0 ? "Left" : "Right";
        const float x = float(side);
        Transform& shoulder = bone(s, (p + "Shoulder").c_str(), chest, {x * 0.08f, 0.15f, 0});
        Transform& upper = bone(s, (p + "UpperArm").c_str(), shoulder, {x * 0.1f, 0, 0});
        Transform& lower = bone(s, (p + "LowerArm").c_str(), upper, {0, -0.28f, 0});
        bone(s, (p + "Hand").c_str(), lower, {0, -0.26f, 0});
        Transform& thigh = bone(s, (p + "UpperLeg").c_str(), hips, {x * 0.1f, -0.05f, 0});
        Transform& shin = bone(s, (p + "LowerLeg").c_str(), thigh, {0, -0.45f, 0.02f});
        bone(s, (p + "Foot").c_str(), shin, {0, -0.45f, -0.02f});
    }
    return rig;
}

}  // namespace snoozle::test
