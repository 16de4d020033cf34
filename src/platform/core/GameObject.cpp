/*
 * Keeps an object's components and its cached active flag in step with the scene. setActive flips
 * the object's own switch, then refreshActiveInHierarchy recomputes flags down the tree and, once
 * they are all written, passes the components of changed objects to Scene::refresh. addComponent
 * sets owner and type before making the same call.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Layers.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->type_ = &typeInfoOf<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    // An index outside 0..31 is ignored and the old layer stays.
    if (layer >= 0 && layer < Layers::kCount) layer_ = layer;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActiveInHierarchy();
}

namespace {
// Recomputes the cached flag down the tree; collects, in pre-order, the objects that changed.
void updateFlags(GameObject& go, std::vector<GameObject*>& changed, bool parentActive,
                 bool& flag) {
    bool now = parentActive && go.activeSelf();
    if (now == flag) return;
    flag = now;
    changed.push_back(&go);
}
}  // namespace

void GameObject::refreshActiveInHierarchy() {
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        Transform* p = go->transform_->parent();
        bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        size_t before = changed.size();
        updateFlags(*go, changed, parentActive, go->activeInHierarchy_);
        // An unchanged flag ends the descent, since children derive theirs from it: switching off
        // a child of an inactive parent leaves it false, so nothing below is refreshed.
        if (changed.size() == before) continue;
        // Pushed last to first, so the first child is popped next and the order stays pre-order.
        for (int i = go->transform_->childCount() - 1; i >= 0; --i)
            stack.push_back(&go->transform_->child(i).gameObject());
    }
    for (GameObject* go : changed) {
        // Index loop: callbacks may add components to the object being walked.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (!go->activeInHierarchy_) scene_->routines().stopOwner(c.handle());
            scene_->refresh(c);
        }
    }
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw NullReferenceError("cannot create abstract component " + type.name);
    auto c = type.create();
    c->owner_ = this;
    c->type_ = &c->typeInfo();
    // Stays valid after the move below, which transfers ownership but leaves the component in
    // place.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->markOrderDirty();
    scene_->refresh(ref);
    return ref;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().isA(type)) return c.get();
    return nullptr;
}

}  // namespace snoozle
