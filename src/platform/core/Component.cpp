/*
 * Passes a component's calls on to its owner object, the scene and the scene's routine scheduler,
 * which knows the component by its handle. The owner pointer is used unchecked, so it must be set
 * before these calls.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

const TypeInfo& Component::typeInfo() const { return typeInfoOf<Component>(); }

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool on) {
    // Setting the same value again stops here, so no refresh runs.
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->scene().refresh(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineId Component::startRoutine(Routine routine) {
    // A disabled component on an active object can still start routines; 0 means none was started.
    if (destroyed_ || !owner_->activeInHierarchy()) return 0;  // inactive objects run nothing
    return scene().routines().start(handle(), std::move(routine));
}

void Component::stopRoutine(RoutineId id) { scene().routines().stop(id); }
void Component::stopAllRoutines() { scene().routines().stopOwner(handle()); }
bool Component::isRoutineRunning(RoutineId id) const { return scene().routines().running(id); }

void Component::invoke(std::string_view method, float delay) {
    // The rate of 0 marks a single call, where invokeRepeating passes its own.
    scene().routines().invoke(handle(), std::string(method), delay, 0);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    scene().routines().invoke(handle(), std::string(method), delay, rate);
}

void Component::cancelInvoke(std::string_view method) {
    // An empty name is ignored because the overload below passes one to drop every call.
    if (!method.empty()) scene().routines().cancelInvoke(handle(), method);
}

void Component::cancelInvoke() { scene().routines().cancelInvoke(handle(), {}); }

bool Component::isInvoking(std::string_view method) const {
    return scene().routines().isInvoking(handle(), method);
}

bool Component::callByName(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = typeInfo().findMethod(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace snoozle
