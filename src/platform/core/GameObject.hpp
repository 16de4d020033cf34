#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

class Scene;

/// A named object of a scene: tag, layer, active switch, a transform and components.
/// Objects are made by their scene (Scene::createObject, instantiate) and owned by it.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// Exact tag comparison.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0..31; setting it does not touch children.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active switch.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off, running enable/disable callbacks below it.
    void setActive(bool on);
    /// Whether Destroy was called on it (it goes at the end of the frame).
    bool pendingDestroy() const { return pendingDestroy_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    /// Adds a component; on a live object its create and enable run at once.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(typeInfoOf<T>()));
    }
    /// Adds a component of a registered class.
    Component& addComponent(const TypeInfo& type);
    /// First component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    /// First component of a registered class (or subclass) on this object, or nullptr.
    Component* getComponent(const TypeInfo& type) const;
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        getComponents<T>(out);
        return out;
    }
    /// Every component of type T on this object, into out (cleared first; no allocation once
    /// out has room).
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = componentAs<T>(c.get())) out.push_back(t);
    }
    /// First T on this object or below (depth-first pre-order), active objects only unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (int i = 0; i < transform_->childCount(); ++i)
            if (T* t = transform_->child(i).gameObject().getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    /// Every T on this object and below, depth-first pre-order, itself included.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& g = t->gameObject();
            if (!includeInactive && !g.activeInHierarchy_) continue;
            if (T* c = g.getComponent<T>()) return c;
        }
        return nullptr;
    }
    /// Every component, the transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = componentAs<T>(c.get())) out.push_back(t);
        for (int i = 0; i < transform_->childCount(); ++i)
            transform_->child(i).gameObject().collectInChildren<T>(out, includeInactive);
    }
    void refreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

}  // namespace snoozle
