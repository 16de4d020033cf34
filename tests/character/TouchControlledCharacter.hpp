#pragma once
// The game's character with the touch control that drives it, as scene objects for fixture
// scenes built in code: the character prefab, the finger target, the swing anchor and the
// controller that binds them.
#include <nlohmann/json.hpp>

namespace snoozle::test {

/// Appends the character and its touch control to a scene document's object list.
inline void addTouchControlledCharacter(nlohmann::json& objects) {
    objects.push_back({{"prefab", "prefabs/SnoozleCharacter.json"}});
    objects.push_back({{"name", "FingerTarget"}});
    objects.push_back(
        {{"name", "PendulumTarget"},
         {"components",
          {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "FixedJoint"}}}}});
    objects.push_back({{"name", "Controller"},
                       {"components",
                        {{{"type", "PlayerController"},
                          {"ikTargetObject", "FingerTarget"},
                          {"pendulumTarget", "PendulumTarget"}}}}});
}

}  // namespace snoozle::test
