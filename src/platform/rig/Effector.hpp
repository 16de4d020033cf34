#pragma once
#include <array>
#include <string_view>

#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Transform;

/// The IK effectors of a biped.
enum class EffectorId {
    Body,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot,
    LeftShoulder,
    RightShoulder,
    LeftThigh,
    RightThigh,
};
inline constexpr int kEffectorCount = 9;

/// The effector's name as scene data and interaction targets spell it ("LeftHand" ...).
std::string_view effectorName(EffectorId id);
/// The effector of a name; false when there is none.
bool effectorFromName(std::string_view name, EffectorId& out);

/// One IK goal of a rig. It lives as long as its solver and keeps its identity, so code may
/// hold it and compare it. Weights are stored as written; the solver clamps them to [0, 1].
class Effector {
  public:
    explicit Effector(EffectorId id = EffectorId::Body) : id_(id) {}
    /// Which body part this is.
    EffectorId id() const { return id_; }

    Ref<Transform> target;  ///< none: the effector holds the animated pose
    float positionWeight = 0;
    float rotationWeight = 0;
    float maintainRelativePositionWeight = 0;

  private:
    EffectorId id_;
};

}  // namespace snoozle
