/*
 * Keeps a node's local pose, derives its world pose on demand and edits the tree it sits in. Local
 * writes go through touch(), which counts the change and marks the node and its descendants stale;
 * world reads go through refreshWorld(), which rebuilds from the parent's cache. World-space
 * setters convert their input to the parent's frame and end in the local setters. Tree edits pair
 * detach() with attach(), which update a child list or the scene's roots and mark the scene order
 * stale.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Transform);

// Raises the version of this node alone; descendants become stale but keep their own counts.
void Transform::touch() {
    ++version_;
    markDirty();
}

void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = inverseDirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refreshWorld() const {
    if (!dirty_) return;
    const Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Cleaning the parent first keeps the rule markDirty() depends on: no clean node sits
        // below a stale one. Otherwise a later write to an ancestor would stop early and leave
        // this cache outdated.
        parent_->refreshWorld();
        world_ = parent_->world_ * local;
        worldPosition_ = Vec3(parent_->world_ * Vec4(localPosition_, 1.0f));
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    // inverseDirty_ stays set here, so the inverse is computed by the first worldToLocal() call
    // after a change.
    dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(const Quat& q) {
    // Unit length is kept on each write, so repeated rotate() calls do not build up rounding
    // error.
    localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

// The reference points at the cache, so its contents change when a later read follows a pose
// change.
const Mat4& Transform::localToWorld() const {
    refreshWorld();
    return world_;
}

Mat4 Transform::worldToLocal() const {
    refreshWorld();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    // World rotation is parent * local, so the local part is inverse(parent) * q.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    // Strip the world rotation from the world matrix; what stays on the diagonal is the scale.
    Mat3 m = Mat3(localToWorld());
    Mat3 s = glm::mat3_cast(glm::inverse(rotation())) * m;
    return Vec3(s[0][0], s[1][1], s[2][2]);
}

void Transform::translate(const Vec3& v, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = math::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::child(int index) const {
    Transform* c = childOrNull(index);
    if (!c)
        throw NullReferenceError("child " + std::to_string(index) + " of '" + name() + "' (has " +
                                 std::to_string(children_.size()) + ")");
    return *c;
}

Transform* Transform::childOrNull(int index) const {
    // The sign test comes first, so a negative index never reaches the cast to size_t.
    return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

// Takes one name per pass: "Body/Arm" looks for "Body" here, then "Arm" below it. The first child
// with a matching name wins, without backtracking to a later namesake. An empty path returns this
// transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return int(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const auto& roots = scene().roots();
    return int(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

// The index counts after removal: moving A to 1 in [A, B, C] leaves [B, C], then gives [B, A, C].
// A negative or too large index puts it last.
void Transform::setSiblingIndex(int index) {
    Transform* p = parent_;
    detach();
    attach(p, index);
}

// Leaves the node in neither list, so attach() must follow to give it a place again.
void Transform::detach() {
    Scene& s = scene();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        std::erase(s.roots_, &gameObject());
    }
    parent_ = nullptr;
    markDirty();
    s.markOrderDirty();
}

void Transform::attach(Transform* parent, int index) {
    Scene& s = scene();
    parent_ = parent;
    markDirty();
    if (parent) {
        auto& list = parent->children_;
        size_t at = index < 0 ? list.size() : std::min(size_t(index), list.size());
        list.insert(list.begin() + long(at), this);
    } else {
        auto& list = s.roots_;
        size_t at = index < 0 ? list.size() : std::min(size_t(index), list.size());
        list.insert(list.begin() + long(at), &gameObject());
    }
    s.markOrderDirty();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isChildOf() also holds for the node itself, so this refuses self-parenting too.
    if (parent && parent->isChildOf(*this)) {
        Log::write("setParent: '" + name() + "' cannot become a child of its own descendant '" +
                   parent->name() + "'");
        return;
    }
    // The world pose must be read before detach(), while the old parent still contributes to it.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    detach();
    attach(parent, -1);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local 3; a parent scale near zero keeps
        // the world value instead of dividing.
        auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-9f ? a : a / b; };
        setLocalScale(Vec3(safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)));
    }
    // Without keepWorld no setter has run, so this is what raises the version for the new parent.
    touch();
    gameObject().refreshActiveInHierarchy();
}

}  // namespace snoozle
