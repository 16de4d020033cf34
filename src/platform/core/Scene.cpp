/*
 * Owns a tree of game objects and takes their components through create, enable, start, the
 * repeating callbacks, disable and destroy. The tree is flattened on demand into a parent-first
 * component list with side lists by type and callback, which are rebuilt after markOrderDirty().
 * refresh() is the step that turns flags into create, enable and disable callbacks, and it does
 * nothing until awakeAll() has set awake_. Destruction is queued by handle and carried out in
 * flushDestroyed(). Copying builds the whole tree with callbacks held back, then fills in fields
 * and refreshes the copies.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <bit>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

// Routine frames go first, while the objects their locals may refer to still exist. No disable or
// destroy callbacks are made here; unload() makes those.
Scene::~Scene() {
    routines_.clear();
    unloaded_ = true;
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& go = *objects_.back();
    go.transform_->attach(parent, -1);
    // Only the parent decides here, as if the new object were active itself; cloneTree() sets the
    // flag again from the source's own state.
    go.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy();
    markOrderDirty();
    return go;
}

void Scene::logError(const Component& c, const char* callback, const std::exception& e) {
    Log::write(std::string("Error in ") + c.typeInfo().name + "." + callback + " on '" + c.name() +
               "': " + e.what());
}

// Brings one component's callbacks in line with its flags; calling it again without a change does
// nothing. Create depends only on the object being active, so a disabled component on an active
// object gets create now, and enable only once it is switched on.
void Scene::refresh(Component& c) {
    if (!awake_ || unloaded_ || c.destroyed_) return;
    GameObject& go = *c.owner_;
    if (go.activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        guarded(c, "create", [&] { c.onCreate(); });
    }
    // Worked out after create has run, because that callback may disable or destroy the component
    // or deactivate its object.
    bool shouldLive = c.created_ && !c.destroyed_ && go.activeInHierarchy_ && c.enabled_;
    if (shouldLive && !c.live_) {
        // The flag changes before the callback, so a refresh() reached from inside enable does not
        // enable it a second time.
        c.live_ = true;
        if (!c.started_) startsDue_ = true;
        guarded(c, "enable", [&] { c.onEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        guarded(c, "disable", [&] { c.onDisable(); });
    }
}

// The returned list is reused by the next rebuild, so callers that run callbacks copy it into
// snapshot_ first.
const std::vector<Component*>& Scene::ordered() {
    if (!orderDirty_) return order_;
    order_.clear();
    byType_.clear();
    for (auto& list : byCallback_)
        list.clear();
    // Roots and children are pushed in reverse because the stack pops the last one first; the
    // result is each object, then its first child's whole subtree, then the next child.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (auto& c : go->components_) {
            order_.push_back(c.get());
            // Bit b of the type's mask selects list b: a mask of 5 (binary 101) puts the component
            // into lists 0 and 2.
            const unsigned bits = c->type().callbacks;
            for (size_t b = 0; b < byCallback_.size(); ++b)
                if (bits & (1u << b)) byCallback_[b].push_back(c.get());
        }
        const auto& kids = go->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    orderDirty_ = false;
    return order_;
}

bool Scene::eligible(const Component& c, bool includeInactive) {
    return !c.destroyed_ && (includeInactive || c.owner_->activeInHierarchy_);
}

Component* Scene::findFirst(const TypeInfo& type, bool includeInactive) {
    for (Component* c : ofType(type))
        if (eligible(*c, includeInactive)) return c;
    return nullptr;
}

// Built on the first request for a type and kept until the order is rebuilt, including when it is
// empty. ordered() must run first, since it clears stale lists. Derived types are included through
// isA().
const std::vector<Component*>& Scene::ofType(const TypeInfo& type) {
    const std::vector<Component*>& all = ordered();
    auto it = byType_.find(&type);
    if (it != byType_.end()) return it->second;
    std::vector<Component*>& list = byType_[&type];
    for (Component* c : all)
        if (c->type().isA(type)) list.push_back(c);
    return list;
}

// Returns the first active match in hierarchy order. The walk has no early exit, so the found
// check keeps later matches from replacing it.
GameObject* Scene::findObject(std::string_view name) {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& go) {
        if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
    });
    return found;
}

// Children are read after the visit, so ones that visit adds to the current object are reached
// too. The stack holds raw pointers, so visit must not free objects that are still waiting on it.
void Scene::forEachObject(const std::function<void(GameObject&)>& visit) {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        visit(*go);
        const auto& kids = go->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
}

void Scene::awakeAll() {
    awake_ = true;
    snapshot_ = ordered();
    // A component gets both create and enable before the next one gets create, so its enable
    // cannot count on later components being created.
    for (Component* c : snapshot_)
        refresh(*c);
}

void Scene::runStarts() {
    if (!startsDue_) return;
    // Cleared before the loop, so a component enabled by a start callback raises it again and is
    // not missed if it is absent from this snapshot.
    startsDue_ = false;
    snapshot_ = ordered();
    for (Component* c : snapshot_) {
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        guarded(*c, "start", [c] { c->onStart(); });
    }
}

void Scene::runRepeating(unsigned bit, void (Component::*fn)(), const char* label) {
    // Called for its side effect: it refreshes the callback lists. bit must have exactly one bit
    // set, whose position is the list index, so 4 selects list 2.
    ordered();
    // A snapshot, so that callbacks may add or destroy components safely.
    snapshot_ = byCallback_[std::countr_zero(bit)];
    for (Component* c : snapshot_) {
        // Checked per component at its turn, since an earlier callback may have disabled it. One
        // that is enabled but not yet started is skipped until runStarts() has reached it.
        if (!c->live_ || !c->started_) continue;
        guarded(*c, label, [c, fn] { (c->*fn)(); });
    }
}

void Scene::runFrame() {
    runRepeating(kFrameCallback, &Component::onFrame, "frame");
}
void Scene::runAfterFrame() {
    runRepeating(kAfterFrameCallback, &Component::onAfterFrame, "afterFrame");
}
void Scene::runPhysicsStep() {
    runRepeating(kPhysicsCallback, &Component::onPhysicsStep, "physicsStep");
}

// Nothing is freed here. Handles are queued instead of pointers, so an object queued twice, or
// already gone with its parent, resolves to null at its turn. With the time at 10 and a delay of
// 2.5 it falls due at 12.5; a negative delay counts as zero.
void Scene::destroy(GameObject& object, float delay) {
    if (delay <= 0) object.pendingDestroy_ = true;
    pendingDestroy_.push_back({object.handle(), Handle{}, Time::time() + std::max(0.0f, delay)});
}

void Scene::destroy(Component& component, float delay) {
    // Tree walks reach an object's children through its transform, so the transform has to last as
    // long as the object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::write("Destroy: a transform cannot be removed from '" + component.name() + "'");
        return;
    }
    pendingDestroy_.push_back({Handle{}, component.handle(), Time::time() + std::max(0.0f, delay)});
}

void Scene::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform_->children_)
        collectSubtree(c->gameObject(), out);
}

void Scene::destroyNow(Component& c) {
    if (c.destroyed_) return;
    bool wasCreated = c.created_;
    // Set before the callbacks, so a nested call returns at once and refresh() cannot revive the
    // component.
    c.destroyed_ = true;
    if (c.live_) {
        c.live_ = false;
        guarded(c, "disable", [&] { c.onDisable(); });
    }
    if (wasCreated) guarded(c, "destroy", [&] { c.onDestroy(); });
    // Comes after the callbacks, so routines and named calls begun in disable or destroy are ended
    // as well.
    routines_.stopOwner(c.handle());
    routines_.cancelInvoke(c.handle(), {});
}

void Scene::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    // Callbacks for the whole subtree finish before any object in it is freed. Components are
    // indexed because a callback may add one and reallocate the list.
    for (GameObject* go : subtree) {
        go->pendingDestroy_ = true;
        for (size_t i = 0; i < go->components_.size(); ++i)
            destroyNow(*go->components_[i]);
    }
    object.transform_->detach();
    for (GameObject* go : subtree)
        std::erase_if(objects_, [go](const auto& p) { return p.get() == go; });
    markOrderDirty();
}

void Scene::flushDestroyed() {
    const double now = Time::time();
    std::vector<Pending> due;
    // Due entries are moved out before teardown, because callbacks may queue more destruction and
    // so change pendingDestroy_; those wait for the next flush.
    std::erase_if(pendingDestroy_, [&](const Pending& p) {
        if (p.at > now + 1e-9) return false;
        due.push_back(p);
        return true;
    });
    for (const Pending& p : due) {
        // Each entry fills in one handle and leaves the other unset, which resolves to null, so
        // just one of the two branches applies.
        if (auto* go = dynamic_cast<GameObject*>(Object::resolve(p.object))) destroyNow(*go);
        if (auto* c = dynamic_cast<Component*>(Object::resolve(p.component))) {
            destroyNow(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const auto& u) { return u.get() == c; });
            markOrderDirty();
        }
    }
}

void Scene::unload() {
    if (unloaded_) return;
    unloading_ = true;
    snapshot_ = ordered();
    for (Component* c : snapshot_)
        if (c->live_) {
            c->live_ = false;
            guarded(*c, "disable", [c] { c->onDisable(); });
        }
    // A second pass, so that every live component in the snapshot has been disabled before the
    // first destroy callback runs.
    for (Component* c : snapshot_)
        if (c->created_ && !c->destroyed_) {
            c->destroyed_ = true;
            guarded(*c, "destroy", [c] { c->onDestroy(); });
        }
    unloaded_ = true;
    routines_.clear();
}

GameObject& Scene::cloneTree(const GameObject& src, Transform* parent, HandleRemap& remap,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject& go = createObject(src.name_, parent);
    go.tag_ = src.tag_;
    go.layer_ = src.layer_;
    go.activeSelf_ = src.activeSelf_;
    // The parent copy is made before its children, so its flag is already final. A copy of an
    // inactive original is inactive too and gets no create callback yet.
    go.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    Transform& t = *go.transform_;
    t.localPosition_ = src.transform_->localPosition_;
    t.localRotation_ = src.transform_->localRotation_;
    t.localScale_ = src.transform_->localScale_;
    t.markDirty();
    // Maps old handles to new ones. Fields are copied only after the whole tree is mapped, so a
    // reference to an object cloned later still finds its copy.
    remap[src.handle()] = go.handle();
    remap[src.transform_->handle()] = t.handle();
    for (const auto& c : src.components_) {
        // createObject() has already made the copy's transform, and its pose was copied above.
        if (c.get() == src.transform_ || c->destroyed_) continue;
        const TypeInfo& type = c->typeInfo();
        if (!type.create) continue;
        auto copy = type.create();
        copy->owner_ = &go;
        copy->type_ = &type;
        copy->enabled_ = c->enabled_;
        remap[c->handle()] = copy->handle();
        pairs.emplace_back(c.get(), copy.get());
        go.components_.push_back(std::move(copy));
    }
    for (Transform* child : src.transform_->children_)
        cloneTree(child->gameObject(), &t, remap, pairs);
    return go;
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    HandleRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    bool wasAwake = awake_;
    awake_ = false;  // no callbacks until every field is in place
    GameObject& copy = cloneTree(original, parent, remap, pairs);
    // Field lists belong to a single type, so the base chain is followed to copy inherited fields
    // as well.
    for (auto& [src, dst] : pairs)
        for (const TypeInfo* t = &src->typeInfo(); t; t = t->base)
            for (const FieldInfo& f : t->fields)
                f.copy(*dst, *src, remap);
    copy.name_ += "(Clone)";
    awake_ = wasAwake;
    markOrderDirty();
    std::vector<GameObject*> subtree;
    collectSubtree(copy, subtree);
    // Runs parents before children. If awake_ was already false on entry, refresh() returns at
    // once and the callbacks are left to whoever turned it off.
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i)
            refresh(*go->components_[i]);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
    HandleRemap remap;
    GameObject* made = nullptr;
    {
        // Place the copy before its callbacks run, so that create sees the final pose.
        bool wasAwake = awake_;
        awake_ = false;
        // The inner call restores awake_ to the false it found, so its own refresh loop has no
        // effect and the loop below delivers the callbacks.
        made = &instantiate(original, parent);
        made->transform().setPositionAndRotation(position, rotation);
        awake_ = wasAwake;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(*made, subtree);
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i)
            refresh(*go->components_[i]);
    return *made;
}

}  // namespace snoozle
