/*
 * Works out the rectangle a UI tree is laid out in. Screen-space canvases derive it from the
 * window through CanvasScaler and move their own transform to match; world-space ones take it from
 * their RectTransform.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Canvas);

void Canvas::describe(TypeBuilder<Canvas>& b) {
    b.field("renderMode", &Canvas::renderMode_)
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::match_)
        .field("sortOrder", &Canvas::sortOrder_);
}

// The search starts at the parent, since starting here would find this canvas itself.
bool Canvas::isRoot() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>(true);
}

Vec2 Canvas::screenSize() {
    if (Engine::exists())
        if (auto* input = Engine::current().system<InputSystem>()) return input->screenSize();
    return {540, 960};
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1;
    return CanvasScaler::scaleFactor(screenSize(), referenceResolution_, match_);
}

UiRect Canvas::rootRect() {
    if (renderMode_ == RenderMode::WorldSpace) {
        const RectTransform* rt = gameObject().getComponent<RectTransform>();
        const Vec2 size = rt ? rt->sizeDelta() : Vec2(100, 100);
        const Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f, 0.5f);
        // The minimum corner lies pivot times size before the origin: 100 x 100 with pivot 0.5
        // starts at (-50, -50).
        return {-pivot * size, size};
    }
    const Vec2 screen = screenSize();
    const float s = scaleFactor();
    Transform& t = transform();
    // Written only on change, so that followers of the transform version see a still canvas.
    const Vec3 centre(screen * 0.5f, 0);
    if (t.position() != centre) t.setPosition(centre);
    if (t.rotation() != math::identity()) t.setRotation(math::identity());
    if (t.localScale() != Vec3(s, s, 1)) t.setLocalScale(Vec3(s, s, 1));
    // Dividing by the scale gives canvas units: a 540 x 960 window at scale 0.5 yields 1080 x
    // 1920, starting at (-540, -960).
    const Vec2 size = screen / s;
    return {-size * 0.5f, size};
}

}  // namespace snoozle
