/*
 * Lets a separate skinned mesh follow another mesh's skeleton by sharing its bones, at start or
 * whenever the binding is called by name.
 */
#include "feedback/CoderTessaly.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {

SNOOZLE_REGISTER(CoderTessaly);

void CoderTessaly::describe(TypeBuilder<CoderTessaly>& b) {
    b.field("targetSkin", &CoderTessaly::targetSkin)
        .method("TargetSkinSetu", &CoderTessaly::TargetSkinSetu);
}

void CoderTessaly::onStart() {
    TargetSkinSetu();
}

void CoderTessaly::TargetSkinSetu() {
    if (!targetSkin) return;
    auto* own = gameObject().getComponent<SkinnedMeshRenderer>();
    if (!own) {
        Log::problem("CoderTessaly on " + gameObject().name() + ": no skinned mesh to bind");
        return;
    }
    // Vertex weights refer to bones by list position, so this mesh must expect the same bone order
    // as targetSkin.
    own->setBones(targetSkin->bones);
    own->rootBone = targetSkin->rootBone;
}

}  // namespace snoozle
