/*
 * Tracks which garden environment is current, which are unlocked and how far each one is
 * decorated. The choice and the unlock flags go straight to and from Progress, with no copy kept
 * here. Decoration progress is instead summed from the spots of the scene passed in, so it covers
 * just the spots that scene holds.
 */
#include "economy/GardenEnvironments.hpp"

#include <algorithm>
#include <string>

#include "core/Progress.hpp"
#include "economy/DecorationController.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

EnvironmentType GardenEnvironments::CurrentEnvironment() {
    // The stored text is compared by name, so an empty or unknown name also yields the beach.
    return Progress::current().currentEnvironment() == memberName(EnvironmentType::Garden)
               ? EnvironmentType::Garden
               : EnvironmentType::Beach;
}

void GardenEnvironments::SetCurrentEnvironment(EnvironmentType type) {
    Progress::current().setCurrentEnvironment(std::string(memberName(type)));
}

void GardenEnvironments::UnlockEnvironment(EnvironmentType type) {
    Progress::current().setEnvironmentUnlocked(type, true);
}

bool GardenEnvironments::IsEnvironmentUnlocked(EnvironmentType type) {
    return Progress::current().environmentUnlocked(type);
}

int GardenEnvironments::TotalSpentHammer(Scene& scene, EnvironmentType type) {
    int total = 0;
    // Inactive spots count too: a spot's progress is stored whether it shows or not.
    for (const DecorationController* spot : scene.findAll<DecorationController>(true))
        if (spot->environmentType == type) total += spot->TotalSpentHammerOnDecoraition();
    return total;
}

float GardenEnvironments::EnvironmentUnlockPercentage(Scene& scene, EnvironmentType type) {
    const int whole = type == EnvironmentType::Garden ? kGardenHammers : kBeachHammers;
    // The float casts keep the fraction: 10 of 40 hammers give 0.25, where whole-number division
    // would give 0. Spending 30 of 24 is cut to 1.
    return std::min(float(TotalSpentHammer(scene, type)) / float(whole), 1.0f);
}

EnvironmentType GardenEnvironments::TypeOfIndex(int index) {
    return index == 1 ? EnvironmentType::Beach : EnvironmentType::Garden;
}

int GardenEnvironments::IndexOf(EnvironmentType type) {
    return type == EnvironmentType::Beach ? 1 : 0;
}

}  // namespace snoozle
