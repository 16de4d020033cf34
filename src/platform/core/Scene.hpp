#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/RoutineScheduler.hpp"
#include "platform/core/SnapshotPool.hpp"

namespace snoozle {

/// One loaded scene: it owns its objects, their routines and pending calls. The engine drives
/// its callbacks through the run* functions in the frame order of docs/engine.md.
class Scene {
  public:
    explicit Scene(int buildIndex = -1, std::string name = {});
    /// Frees every object without callbacks (the engine calls unload() first).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    /// Makes a new empty object at the root or under parent (local pose zero).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// Deep copy of original with current fields and activation; internal references point
    /// at the copies. Create and enable run inside this call; the copy is named "<name>(Clone)".
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    /// As instantiate, placed at a world position and rotation.
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame (or after delay seconds).
    void destroy(GameObject& object, float delay = 0);
    /// Removes one component at the end of the frame (or after delay seconds).
    void destroy(Component& component, float delay = 0);

    /// Root objects in load order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Number of objects (destroyed ones leave at the end of the frame).
    size_t objectCount() const { return objects_.size(); }
    /// First T on an active object, in scene order (depth-first pre-order over the roots).
    template <class T>
    T* findFirst(bool includeInactive = false) {
        for (Component* c : ofType(typeInfoOf<T>()))
            if (eligible(*c, includeInactive)) return static_cast<T*>(c);
        return nullptr;
    }
    /// Every T in scene order.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) {
        std::vector<T*> out;
        findAll(out, includeInactive);
        return out;
    }
    /// Every T in scene order, into out (cleared first; no allocation once out has room and
    /// the scene's order is unchanged).
    template <class T>
    void findAll(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        for (Component* c : ofType(typeInfoOf<T>()))
            if (eligible(*c, includeInactive)) out.push_back(static_cast<T*>(c));
    }
    /// Calls fn(T&) for every T that findAll lists, from a snapshot taken first, so fn may
    /// change the scene; a steady scene allocates nothing.
    template <class T, class F>
    void forEach(F&& fn, bool includeInactive = false) {
        auto lease = snapshots_.lease();
        std::vector<Component*>& list = lease.list();
        for (Component* c : ofType(typeInfoOf<T>()))
            if (eligible(*c, includeInactive)) list.push_back(c);
        for (Component* c : list)
            fn(static_cast<T&>(*c));
    }
    /// First T in scene order for which pred(T&) holds; pred must not change the scene.
    template <class T, class Pred>
    T* findFirstWhere(Pred&& pred, bool includeInactive = false) {
        for (Component* c : ofType(typeInfoOf<T>()))
            if (eligible(*c, includeInactive) && pred(static_cast<T&>(*c)))
                return static_cast<T*>(c);
        return nullptr;
    }
    /// First component of a registered class (or subclass) in scene order.
    Component* findFirst(const TypeInfo& type, bool includeInactive = false);
    /// First active object with this name, in scene order.
    GameObject* findObject(std::string_view name);
    /// Visits every object in scene order.
    void forEachObject(const std::function<void(GameObject&)>& visit);

    /// The routines and delayed calls of this scene.
    RoutineScheduler& routines() { return routines_; }
    /// Whether the scene is being unloaded (or is gone): its disable callbacks are its last.
    bool unloading() const { return unloading_; }
    /// Whether the create pass has run (components added later are created at once).
    bool awake() const { return awake_; }

    // Driven by the engine, in frame order.
    void awakeAll();
    void runStarts();
    void runFrame();
    void runAfterFrame();
    void runPhysicsStep();
    void flushDestroyed();
    void unload();

    /// Brings one component's create/enable/disable state in line with its switches.
    void refresh(Component& c);
    /// Runs a callback of c, logging and containing any error it throws.
    template <class F>
    static void guarded(Component& c, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logError(c, callback, e);
        }
    }
    /// Logs an error a callback of c let escape.
    static void logError(const Component& c, const char* callback, const std::exception& e);
    /// Marks the cached scene order stale (hierarchy or component list changed).
    void markOrderDirty() { orderDirty_ = true; }

  private:
    friend class GameObject;
    friend class Transform;
    struct Pending {
        Handle object;
        Handle component;
        double at;
    };
    const std::vector<Component*>& ordered();
    /// Components of a class (or subclass) in scene order, cached until the order goes stale;
    /// the list must not be held across a hierarchy change.
    const std::vector<Component*>& ofType(const TypeInfo& type);
    static bool eligible(const Component& c, bool includeInactive);
    void runRepeating(unsigned bit, void (Component::*fn)(), const char* label);
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
    GameObject& cloneTree(const GameObject& src, Transform* parent, HandleRemap& remap,
                          std::vector<std::pair<const Component*, Component*>>& pairs);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> order_;
    std::array<std::vector<Component*>, 3> byCallback_;  ///< scene order, per CallbackBits bit
    std::unordered_map<const TypeInfo*, std::vector<Component*>>
        byType_;  ///< scene order, per class
    std::vector<Component*> snapshot_;
    SnapshotPool<Component*> snapshots_;  ///< for forEach
    bool startsDue_ = false;
    bool orderDirty_ = true;
    bool awake_ = false;
    bool unloaded_ = false;
    bool unloading_ = false;
    std::vector<Pending> pendingDestroy_;
    RoutineScheduler routines_;
};

}  // namespace snoozle
