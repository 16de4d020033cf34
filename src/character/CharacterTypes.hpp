#pragma once

namespace snoozle {

/// Which IK effector a limb handle drives.
enum class EffectedParts {
    None = 0,
    RightHand = 1,
    LeftHand = 2,
    Hips = 3,
    RightFoot = 4,
    LeftFoot = 5
};

/// How the finger maps to the held limb.
enum class MovementType {
    Normal = 0,
    UpAndDown = 1,
    ZMovement = 2,
    OnlyZMovement = 3,
    EveryMovement = 4
};

/// The kind of special level.
enum class SpecialEventLevels {
    None = 0,
    FamilyPhoto = 1,
    DancePose = 2,
    HoopBall = 3,
    Dodge = 4,
    Agent = 5,
    Garden = 6,
};

/// The level's named cinematic (read only by the level interface's tap-to-start).
enum class Cinematics {
    None = 0,
    Jail = 1,
    SleepGirl = 2,
    BuffDudeBarbeque = 3,
    Dentist = 4,
    TakeShower = 5,
    TakeBoss = 6,
    TakePark = 7,
    TakeParty = 8,
    TakeHospital = 9,
};

}  // namespace snoozle
