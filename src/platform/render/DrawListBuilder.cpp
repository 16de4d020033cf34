/*
 * Flattens the scene's object tree into a list of draw items, walking it with an explicit stack
 * instead of recursion. build pops an object, settles which outline governs it and hands its
 * visible renderers to addRenderer, which branches on the concrete renderer type and appends
 * nothing, one item or one per sub-mesh. The stack is a member and both it and the list are
 * cleared on entry, so one builder serves one build at a time.
 */
#include "platform/render/DrawListBuilder.hpp"

#include "platform/core/Scene.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {
namespace {

// A null outline and a switched-off one give the same default style, so callers can pass either.
OutlineStyle styleOf(const Outline* o) {
    if (!o || !o->isActiveAndEnabled()) return {};
    return {true, o->color, o->backColor, o->width};
}

}  // namespace

DrawListBuilder::DrawListBuilder()
    : defaultLit_(Material::withShader("lit")),
      defaultSprite_(Material::withShader("Sprites/Default")) {}

void DrawListBuilder::build(Scene& scene, DrawList& list) {
    list.items.clear();
    stack_.clear();
    const auto& roots = scene.roots();
    // The stack hands back the last entry first, so roots A, B, C are pushed as C, B, A to be
    // visited as A, B, C. The child loop below runs backwards for the same reason.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack_.push_back({*it, nullptr});
    while (!stack_.empty()) {
        const Visit v = stack_.back();
        stack_.pop_back();
        GameObject& go = *v.object;
        if (!go.activeInHierarchy()) continue;
        const Outline* own = go.getComponent<Outline>();
        // An object's own outline wins even when disabled: styleOf then turns it into no outline,
        // and the children inherit that one, not the one further up.
        const Outline* outline = own ? own : v.outline;
        addObject(go, outline, list);
        const Transform& t = go.transform();
        for (int i = t.childCount() - 1; i >= 0; --i)
            stack_.push_back({&t.child(i).gameObject(), outline});
    }
}

void DrawListBuilder::addObject(GameObject& object, const Outline* outline, DrawList& list) {
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->visible())
            addRenderer(*r, outline, list);
}

void DrawListBuilder::addRenderer(Renderer& r, const Outline* outline, DrawList& list) {
    DrawItem item;
    item.renderer = Ref<Renderer>(r);
    item.world = r.transform().localToWorld();
    item.outline = styleOf(outline);
    item.sortingOrder = r.sortingOrder;
    item.castShadows = r.castShadows;
    item.receiveShadows = r.receiveShadows;
    const auto materialOr = [&r](int slot, const std::shared_ptr<Material>& fallback) {
        auto m = r.sharedMaterial(slot);
        return m ? m : fallback;
    };
    if (auto* ps = dynamic_cast<ParticleSystem*>(&r)) {
        if (ps->particleCount() == 0) return;
        item.kind = DrawKind::Particles;
        // Replaces the transform matrix set above, since particles carry their own simulation
        // space.
        item.world = ps->simulationToWorld();
        item.particles = ps->particles();
        item.particleScale = ps->drawScale();
        item.material = materialOr(0, defaultSprite_);
        list.items.push_back(std::move(item));
    } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        if (line->positionCount() < 2) return;
        item.kind = DrawKind::Line;
        item.material = materialOr(0, defaultSprite_);
        list.items.push_back(std::move(item));
    } else {
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r);
        auto* plain = dynamic_cast<MeshRenderer*>(&r);
        MeshFilter* filter = plain ? plain->filter() : nullptr;
        // A renderer that is neither type, or whose filter is absent, ends up with a null mesh and
        // adds nothing.
        item.mesh = skinned ? skinned->sharedMesh() : (filter ? filter->sharedMesh() : nullptr);
        if (!item.mesh) return;
        // Runs once before the loop, so all sub-mesh copies share one pose.
        if (skinned) addSkin(*skinned, item);
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            DrawItem run = item;
            run.subMesh = s;
            run.material = materialOr(s, defaultLit_);
            list.items.push_back(std::move(run));
        }
    }
}

// The GPU blends the bones; a mesh with more bones than it takes is posed here instead.
void DrawListBuilder::addSkin(SkinnedMeshRenderer& skinned, DrawItem& item) {
    item.kind = DrawKind::SkinnedMesh;
    if (skinned.prepareGpuPose()) {
        item.bonePalette = skinned.bonePalette();
        item.posedPositions = skinned.shapedPositions();
        item.posedNormals = skinned.shapedNormals();
    } else {
        // The posed arrays are read only after this call has brought them up to date.
        skinned.updatePose();
        item.posedPositions = skinned.posedPositions();
        item.posedNormals = skinned.posedNormals();
    }
}

}  // namespace snoozle
