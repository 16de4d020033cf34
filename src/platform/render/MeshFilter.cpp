/*
 * Registers the component and exposes its mesh slot to scene files, resolving the asset only while
 * the slot is empty.
 */
#include "platform/render/MeshFilter.hpp"

#include "platform/render/RenderAssets.hpp"

namespace snoozle {

SNOOZLE_REGISTER(MeshFilter);

void MeshFilter::describe(TypeBuilder<MeshFilter>& b) {
    b.field("mesh", &MeshFilter::mesh);
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() {
    if (!mesh.asset) RenderAssets::current().resolve(mesh);
    return mesh.asset;
}

}  // namespace snoozle
