#pragma once

namespace snoozle {

/// The child-index paths the people's trigger points walk (HumanInteractStates and its
/// states). Those below a reference field are declared on HumanInteractStates, so the scene
/// checker reports a bus or an officer that lacks one; the spots below the point itself belong
/// to the bath and the water slide only, and are looked up with a null check.
class PeoplePaths {
  public:
    /// Below the trigger point: the first and second spot (bath, slide start and next waypoint).
    static constexpr const char* kFirstSpot = "0";
    static constexpr const char* kSecondSpot = "1";
    /// Below the school bus: where its door opens to and where the character boards.
    static constexpr const char* kBusDoorOpen = "0";
    static constexpr const char* kBusBoarding = "2";
    /// Below the cinematic officer: the model holding its full-body IK.
    static constexpr const char* kOfficerModel = "0";
    /// Below the character's skins (CharacterPaths::kSkins): the first costume of the costume
    /// group.
    static constexpr const char* kFirstCostume = "1/0";
};

}  // namespace snoozle
