/*
 * Ends a stage in one pass over the trigger point's references; only the door's blend shape goes
 * on afterwards, as a tween.
 */
#include "interaction/SubLevelEndState.hpp"

#include "character/SnoozleCharacter.hpp"
#include "core/EventManager.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void SubLevelEndState::run() {
    if (h_.snoozleCharacter)
        h_.snoozleCharacter->checkPoint = h_.snoozleCharacter->_distanceTravelled;
    if (h_.door)
        if (auto* mesh = h_.door->getComponentInChildren<SkinnedMeshRenderer>(true)) {
            // The tween's callback holds its own Ref rather than this short-lived state, and tests
            // it in case the mesh is gone.
            Ref<SkinnedMeshRenderer> shape(mesh);
            tween::virtualFloat(100, 0, 1, [shape](float w) {
                if (shape) shape->setBlendShapeWeight(0, w);
            });
        }
    // The check point and door are already handled, so isContinue skips only the stop and the
    // event.
    if (h_.isContinue) return;
    h_.stopCharacterFully();
    EventManager::OnSubNextLevelEvent();
}

}  // namespace snoozle
