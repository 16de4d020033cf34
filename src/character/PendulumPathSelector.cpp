/*
 * Sets the character's levelPath by trying three choices in order and stopping at the first that
 * fits. PendulumSwing::release() runs it before asking for the closest point, which must lie on
 * the path chosen here.
 */
#include "character/PendulumPathSelector.hpp"

#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {

// The bounds are strict: e = 3, a = 2, b = 2 accepts 1 to 3 and -3 to -1 without the ends, so dx =
// 0 fails.
bool PendulumPathSelector::inWindow(float dx, float e, float a, float b) {
    return (e - a < dx && dx < e) || (-e < dx && dx < b - e);
}

void PendulumPathSelector::apply() const {
    SnoozleCharacter& c = character_;
    if (!c.characterHips || !c.levelPath) return;
    const float e = c.pendulumPathDistanceEffector;
    const float dx = c.characterHips->position().x - c.levelPath->transform().position().x;
    if (inWindow(dx, e, 2, 2)) {
        c.characterStopLevel = true;
        return;
    }
    if (BezierPath* below = pathBelowHips()) {
        c.levelPath = below;
        return;
    }
    // With no usable first path, levelPath stays as it was.
    if (!c.pendulumPaths.empty() && c.pendulumPaths.front()) c.levelPath = c.pendulumPaths.front();
}

// The first listed path point under the hips whose x is within reach of the character.
BezierPath* PendulumPathSelector::pathBelowHips() const {
    const SnoozleCharacter& c = character_;
    const float e = c.pendulumPathDistanceEffector;
    const float hipsY = c.characterHips->position().y;
    for (const Ref<Transform>& point : c.pathTransforms) {
        // Points level with the hips are skipped too, and list order decides between several
        // matches, not distance.
        if (!point || point->position().y >= hipsY) continue;
        const float dx = c.transform().position().x - point->position().x;
        if (!inWindow(dx, e, 1.5f, 3)) continue;
        if (auto* path = point->gameObject().getComponent<BezierPath>()) return path;
    }
    return nullptr;
}

}  // namespace snoozle
