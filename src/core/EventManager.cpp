/*
 * Gives each static event slot a raising method; all of them go through one helper, which writes
 * the slot's name to the trace and then raises it.
 */
#include "core/EventManager.hpp"

#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {
void raise(const PlayerAction& event, const char* name) {
    // The name is posted first, so if a handler raises another event, the trace lists that one
    // after its cause.
    EventTrace::post(name);
    event.raise();
}
}  // namespace

SNOOZLE_REGISTER(EventManager);

void EventManager::StartEvent() {
    raise(OnStart, "OnStart");
}
void EventManager::OnGameEvent() {
    raise(OnGame, "OnGame");
}
void EventManager::WinEvent() {
    raise(OnWin, "OnWin");
}
void EventManager::LoseEvent() {
    raise(OnLose, "OnLose");
}
void EventManager::OnSubNextLevelEvent() {
    raise(OnSubNextLevel, "OnSubNextLevel");
}
void EventManager::NextLevelEvent() {
    raise(OnNextLevel, "OnNextLevel");
}
void EventManager::OnJailEvent() {
    raise(OnJail, "OnJail");
}
void EventManager::EndLevelEvent() {
    raise(OnEndLevel, "OnEndLevel");
}
void EventManager::ShootBallEvent() {
    raise(ShootBall, "ShootBall");
}

}  // namespace snoozle
