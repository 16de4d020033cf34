/*
 * Registers the component and finds its mesh source by asking the owning object on each call.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshFilter.hpp"

namespace snoozle {

SNOOZLE_REGISTER(MeshRenderer);

MeshFilter* MeshRenderer::filter() const {
    return gameObject().getComponent<MeshFilter>();
}

}  // namespace snoozle
