// What the page (and the browser test) may read of the running game, by the names a script
// uses: a stored integer, an object's world position, whether an object is active.
#include <emscripten.h>

#include <cmath>

#include "app/automation/ObjectPath.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/KeyValueStore.hpp"

/// The stored integer under key, or def when there is none (or no engine runs yet).
extern "C" EMSCRIPTEN_KEEPALIVE int snoozle_stored_int(const char* key, int def) {
    if (!snoozle::Engine::exists()) return def;
    return snoozle::Engine::current().store().getInt(key, def);
}

/// One coordinate (axis 0, 1, 2: x, y, z) of the world position of the object at a slash
/// path of the current scene; NaN when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE double snoozle_object_position(const char* path, int axis) {
    if (!snoozle::Engine::exists() || axis < 0 || axis > 2) return NAN;
    std::string why;
    snoozle::GameObject* object =
        snoozle::ObjectPath::find(snoozle::Engine::current().scene(), path, why);
    return object ? object->transform().position()[axis] : NAN;
}

/// 1 when the object at a slash path of the current scene is active in the hierarchy, 0 when
/// it is not, -1 when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE int snoozle_object_active(const char* path) {
    if (!snoozle::Engine::exists()) return -1;
    std::string why;
    snoozle::GameObject* object =
        snoozle::ObjectPath::find(snoozle::Engine::current().scene(), path, why);
    return object ? int(object->activeInHierarchy()) : -1;
}
