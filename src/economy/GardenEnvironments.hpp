#pragma once
#include "core/GameTypes.hpp"

namespace snoozle {

class Scene;

/// The environment states of the garden scene: which environment is shown, which are
/// unlocked, and how far each is decorated (hammers spent over the hammers that finish it).
/// The store keeps these for the whole game; the values live in Progress.
class GardenEnvironments {
  public:
    static constexpr int kGardenHammers = 40;  ///< hammers that finish the garden
    static constexpr int kBeachHammers = 24;   ///< hammers that finish the beach

    /// Garden when "CurrentEnvironment" reads "Garden", else the beach.
    static EnvironmentType CurrentEnvironment();
    /// Stores the type's name as the current environment.
    static void SetCurrentEnvironment(EnvironmentType type);
    /// Stores the environment as unlocked.
    static void UnlockEnvironment(EnvironmentType type);
    /// Whether the environment is stored as unlocked.
    static bool IsEnvironmentUnlocked(EnvironmentType type);
    /// Hammers spent on the scene's decorations of that environment.
    static int TotalSpentHammer(Scene& scene, EnvironmentType type);
    /// Spent over the environment's finishing hammers, at most 1.
    static float EnvironmentUnlockPercentage(Scene& scene, EnvironmentType type);

    /// The environment of a camera and tab index: 1 the beach, any other the garden.
    static EnvironmentType TypeOfIndex(int index);
    /// The camera and tab index of an environment: 0 the garden, 1 the beach.
    static int IndexOf(EnvironmentType type);
};

}  // namespace snoozle
