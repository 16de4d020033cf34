/*
 * Flattens the canvas trees into one back-to-front list that serves both drawing and pointer hits.
 * build orders the root canvases and walks each tree once: addTree passes rect and alpha down by
 * recursion, and addGraphic appends the items. hitTest reads the same list backwards, so the
 * positions it tests are those of the last build.
 */
#include "platform/ui/UiDrawList.hpp"

#include <algorithm>

#include "platform/camera/Camera.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

std::vector<Canvas*> rootCanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.findAll<Canvas>())
        if (c->isRoot()) roots.push_back(c);
    // A world-space canvas sorts before a screen-space one whatever their sort orders: world 9
    // still comes before screen 0. The stable sort leaves ties in findAll's order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->renderMode() == Canvas::RenderMode::ScreenSpace;
        const bool bScreen = b->renderMode() == Canvas::RenderMode::ScreenSpace;
        if (aScreen != bScreen) return bScreen;
        return a->sortOrder() < b->sortOrder();
    });
    return roots;
}

}  // namespace

void UiDrawList::build(Scene& scene) {
    ++builds_;
    items_.clear();
    const auto roots = rootCanvasesInDrawOrder(scene);
    canvasCount_ = static_cast<int>(roots.size());
    camera_ = Camera::main();
    for (Canvas* c : roots)
        addTree(c->gameObject(), *c, 1, {});
}

void UiDrawList::addTree(GameObject& object, Canvas& canvas, float alpha,
                         const UiRect& parentRect) {
    if (!object.activeInHierarchy()) return;
    for (const auto& comp : object.components()) {
        // alpha is this call's own copy, so the product reaches this object's graphics and
        // descendants but not its siblings: 0.5 above 0.5 gives 0.25. Groups are read before
        // graphics, whatever the component order.
        if (auto* g = dynamic_cast<UiGroup*>(comp.get()); g && g->enabled()) {
            if (!g->visible()) return;
            alpha *= g->alpha();
        }
    }
    // Parents first, so that every element is laid out once from its parent's fresh rect.
    UiRect rect;
    // A plain object that is not the canvas hands its children an empty rect at the origin.
    if (auto* rt = object.getComponent<RectTransform>())
        rect = rt->layoutIn(parentRect);
    else if (&object == &canvas.gameObject())
        rect = canvas.rootRect();
    for (const auto& comp : object.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled())
            addGraphic(*g, canvas, alpha, rect);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        addTree(t.child(i).gameObject(), canvas, alpha, rect);
}

void UiDrawList::addGraphic(Graphic& g, Canvas& canvas, float alpha, const UiRect& rect) {
    if (!g.rectTransform()) return;
    UiDrawItem item;
    item.graphic = Ref<Graphic>(g);
    item.image = Ref<Image>(dynamic_cast<Image*>(&g));
    item.text = Ref<Text>(dynamic_cast<Text*>(&g));
    item.canvas = Ref<Canvas>(canvas);
    item.worldSpace = canvas.renderMode() == Canvas::RenderMode::WorldSpace;
    item.localRect = rect;
    item.localToWorld = g.transform().localToWorld();
    const Vec2 lo = rect.min, hi = rect.max();
    const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const Camera* cam = item.worldSpace ? camera_ : nullptr;
    item.onScreen = !item.worldSpace || cam;
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = Vec3(item.localToWorld * Vec4(local[i], 0, 1));
        const Vec3 p = cam ? cam->worldToScreenPoint(item.corners[i]) : item.corners[i];
        item.screenCorners[i] = Vec2(p);
        // One corner behind is enough: the item stays listed, but hitTest passes over it.
        if (cam && p.z <= 0) item.onScreen = false;  // behind the camera
    }
    Vec4 c = g.color() * g.tint();
    c.w *= alpha;
    item.color = c;
    items_.push_back(std::move(item));
}

Graphic* UiDrawList::hitTest(Vec2 pixels) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->onScreen || !RectTransform::quadContains(it->screenCorners, pixels)) continue;
        // A graphic that is gone or is no raycast target lets the search go on to what lies
        // beneath.
        Graphic* g = it->graphic.get();
        if (g && g->raycastTarget()) return g;
    }
    return nullptr;
}

}  // namespace snoozle
