#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

enum class Space { Self, World };

/// Position, rotation and scale of an object, and its place in the hierarchy. Every object has
/// exactly one, as its first component. Children keep the order they were added in. The world
/// pose is cached: a local write or a new parent marks the transform and everything below it
/// stale, and the next world read recomputes it from the parent's cache.
class Transform : public Component {
    SNOOZLE_COMPONENT(Transform, Component)

public:
    /// Local position relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    /// Local rotation relative to the parent.
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    /// Local scale.
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    /// Local rotation as Euler degrees (z, then x, then y), each in [0, 360).
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::euler(degrees)); }

    /// World position.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    /// World rotation.
    Quat rotation() const;
    void setRotation(const Quat& q);
    /// World rotation as Euler degrees.
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }
    /// Approximate world scale (exact unless a rotated parent is scaled non-uniformly).
    Vec3 lossyScale() const;
    /// Sets position and rotation in world space in one go.
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    /// The object's +z, +y and +x axes in world space.
    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 up() const { return rotation() * math::kUp; }
    Vec3 right() const { return rotation() * math::kRight; }
    /// Turns the object so that +z points along dir (world up kept up).
    void setForward(const Vec3& dir) { setRotation(math::lookRotation(dir)); }

    /// Moves along the object's own axes (or world axes).
    void translate(const Vec3& v, Space space = Space::Self);
    /// Rotates by Euler degrees about the object's own axes (or world axes).
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    /// Turns +z towards a world point.
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = math::kUp);

    /// Local-to-world matrix.
    const Mat4& localToWorld() const;
    /// World-to-local matrix.
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const;

    /// The parent transform, or nullptr at the root.
    Transform* parent() const { return parent_; }
    /// Topmost ancestor (itself at the root).
    Transform& root();
    /// Re-parents; keeps the world pose unless keepWorld is false. Refuses cycles.
    void setParent(Transform* parent, bool keepWorld = true);
    /// Number of children.
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index; throws NullReferenceError when out of range.
    Transform& child(int index) const;
    /// Child by index or nullptr.
    Transform* childOrNull(int index) const;
    /// Finds a descendant by a slash-separated path of names ("Body/Arm/Hand").
    Transform* find(std::string_view path) const;
    /// Position among the parent's children (or the scene's roots).
    int siblingIndex() const;
    /// Moves this among its siblings.
    void setSiblingIndex(int index);
    /// True when this is ancestor or ancestor's descendant.
    bool isChildOf(const Transform& ancestor) const;
    /// Counts every local write, so that followers (physics) can tell the pose changed.
    uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void attach(Transform* parent, int index);
    void detach();
    void touch();
    /// Marks the world pose stale here and below (stops where it already is: below a stale
    /// transform everything is stale).
    void markDirty();
    /// Brings the cached world pose up to date, parents first.
    void refreshWorld() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    // The world pose, computed as the uncached chain did (same operations, same order), so a
    // cached read is bit for bit what a recomputed one was.
    mutable Mat4 world_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace snoozle
