/*
 * Converts effector ids to names and back through one table, whose order must match EffectorId
 * because the id is the index; an unknown name leaves the output untouched.
 */
#include "platform/rig/Effector.hpp"

namespace snoozle {
namespace {
constexpr std::array<std::string_view, kEffectorCount> kNames = {
    "Body",         "LeftHand",      "RightHand", "LeftFoot",  "RightFoot",
    "LeftShoulder", "RightShoulder", "LeftThigh", "RightThigh"};
}  // namespace

std::string_view effectorName(EffectorId id) {
    return kNames[size_t(id)];
}

bool effectorFromName(std::string_view name, EffectorId& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = EffectorId(i);
            return true;
        }
    return false;
}

}  // namespace snoozle
