/*
 * Turns anchors, pivot and size into a rectangle and keeps the Transform's local position in step
 * with it. A query through rect() climbs the parents first and runs layoutIn on the way back down,
 * so a child is measured against a current parent. The last written position is remembered, which
 * lets a later call tell an outside move from its own.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace snoozle {

SNOOZLE_REGISTER(RectTransform);

void RectTransform::describe(TypeBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = transform().localPosition();
    // An x or y other than the last layout write came from elsewhere and is turned back into an
    // offset: with the anchor point at 50 and 60 written, a tween to 70 reads as 20.
    if (wrote_ && (local.x != written_.x || local.y != written_.y))
        return Vec2(local) - anchorPoint_;
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    adoptTransformWrite();
    anchoredPosition_ = p;
    refresh();
}

void RectTransform::set(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 position, Vec2 size) {
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = pivot;
    sizeDelta_ = size;
    // Last, because this setter runs the layout and needs the other values in place.
    setAnchoredPosition(position);
}

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::setLocalScale(const Vec3& s) {
    transform().setLocalScale(s);
}
Vec3 RectTransform::localEulerAngles() const {
    return transform().localEulerAngles();
}
void RectTransform::setLocalEulerAngles(const Vec3& d) {
    transform().setLocalEulerAngles(d);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // A later find replaces an earlier one, so the topmost canvas wins over nested ones.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

UiRect RectTransform::layoutRectOf(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return rt->rect();
    if (auto* c = object.getComponent<Canvas>(); c && c->isRoot()) return c->rootRect();
    return {};
}

void RectTransform::adoptTransformWrite() {
    anchoredPosition_ = anchoredPosition();
}

void RectTransform::writePosition() {
    Transform& t = transform();
    const Vec3 target(anchorPoint_ + anchoredPosition_, t.localPosition().z);
    if (target != t.localPosition()) t.setLocalPosition(target);
    written_ = target;
    wrote_ = true;
}

void RectTransform::refresh() {
    Transform* parent = transform().parent();
    layoutIn(parent ? layoutRectOf(parent->gameObject()) : UiRect{});
}

UiRect RectTransform::layoutIn(const UiRect& p) {
    // Must precede the new anchor point, since an outside move is measured from the old one. Old
    // point 50 and a tween to 70 give offset 20; if the point becomes 80, the element lands on
    // 100.
    adoptTransformWrite();
    if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRoot()) {
        rect_ = c->rootRect();
        wrote_ = false;  // the canvas places itself
        return rect_;
    }
    // Example in x: a parent from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give
    // size 180, a rect from -90 to 90 and anchor point 0.
    const Vec2 lo = p.at(anchorMin_), hi = p.at(anchorMax_);
    const Vec2 size = hi - lo + sizeDelta_;
    rect_ = {-pivot_ * size, size};
    anchorPoint_ = lo + (hi - lo) * pivot_;
    writePosition();
    return rect_;
}

UiRect RectTransform::rect() {
    refresh();
    return rect_;
}

std::array<Vec3, 4> RectTransform::worldCorners() {
    const UiRect r = rect();
    // Read after rect(), which may have moved this Transform and its ancestors.
    const Mat4 m = transform().localToWorld();
    const Vec2 lo = r.min, hi = r.max();
    const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = Vec3(m * Vec4(local[i], 0, 1));
    return out;
}

std::array<Vec2, 4> RectTransform::screenCorners() {
    const auto world = worldCorners();
    std::array<Vec2, 4> out{};
    const Canvas* c = canvas();
    const bool screenSpace = !c || c->renderMode() == Canvas::RenderMode::ScreenSpace;
    const Camera* cam = screenSpace ? nullptr : Camera::main();
    // The zero corners form a flat quad, so containsScreenPoint answers false.
    if (!screenSpace && !cam) return out;
    for (int i = 0; i < 4; ++i)
        out[i] = screenSpace ? Vec2(world[i]) : Vec2(cam->worldToScreenPoint(world[i]));
    return out;
}

namespace {
UiRect boundsOf(const std::array<Vec2, 4>& corners) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}
}  // namespace

UiRect RectTransform::screenRect() {
    return boundsOf(screenCorners());
}

bool RectTransform::containsScreenPoint(Vec2 px) {
    return quadContains(screenCorners(), px);
}

bool RectTransform::quadContains(const std::array<Vec2, 4>& c, Vec2 p) {
    // Inside a convex quad: the point is on no outer side of any edge; a flat quad holds nothing.
    int positive = 0, negative = 0;
    // Either winding works, as only mixed signs mean outside. A point on an edge gives 0 and
    // counts as inside.
    for (int i = 0; i < 4; ++i) {
        const Vec2 e = c[(i + 1) % 4] - c[i], d = p - c[i];
        const float cross = e.x * d.y - e.y * d.x;
        positive += cross > 0;
        negative += cross < 0;
    }
    const UiRect bounds = boundsOf(c);
    // With all corners on one spot every cross product is 0, which would otherwise accept any
    // point.
    const bool flat = bounds.size.x <= 0 || bounds.size.y <= 0;
    return !flat && (positive == 0 || negative == 0);
}

void RectTransform::setScreenPosition(Vec2 px) {
    Transform& t = transform();
    if (!t.parent()) return setAnchoredPosition(px);
    // Laid out first: the parent's place on screen may not have been written yet this frame.
    refresh();
    const Vec3 world(px, t.parent()->position().z);
    const Vec3 local = t.parent()->inverseTransformPoint(world);
    // The setter adds the anchor point again, so it is taken off here.
    setAnchoredPosition(Vec2(local) - anchorPoint_);
}

}  // namespace snoozle
