/*
 * Registers a path's two links and finds the character on start; either link may be empty, so
 * PendulumSwing tests each one before following it.
 */
#include "character/PathBehavior.hpp"

#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

SNOOZLE_REGISTER(PathBehavior);

void PathBehavior::describe(TypeBuilder<PathBehavior>& b) {
    b.field("nextRestrictionPath", &PathBehavior::nextRestrictionPath)
        .field("lowerPath", &PathBehavior::lowerPath);
}

void PathBehavior::onStart() {
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
}

}  // namespace snoozle
