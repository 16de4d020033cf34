#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"

namespace snoozle {

/// A game-event handler: a receiver's method with no arguments and no result.
using PlayerAction = Event<>;

/// The hub through which a level's phases and outcome are announced. Its nine event slots are
/// static and outlive scenes, so every subscriber removes its handler again when disabled.
/// Raising also posts the event's name to the engine's event trace (automation checks it).
class EventManager : public Component {
    SNOOZLE_COMPONENT(EventManager, Component)
  public:
    static inline PlayerAction OnStart;
    static inline PlayerAction OnGame;
    static inline PlayerAction OnWin;
    static inline PlayerAction OnLose;
    static inline PlayerAction OnSubNextLevel;
    static inline PlayerAction OnNextLevel;
    static inline PlayerAction OnJail;
    static inline PlayerAction OnEndLevel;
    static inline PlayerAction ShootBall;

    /// Raises OnStart.
    static void StartEvent();
    /// Raises OnGame.
    static void OnGameEvent();
    /// Raises OnWin.
    static void WinEvent();
    /// Raises OnLose.
    static void LoseEvent();
    /// Raises OnSubNextLevel.
    static void OnSubNextLevelEvent();
    /// Raises OnNextLevel.
    static void NextLevelEvent();
    /// Raises OnJail.
    static void OnJailEvent();
    /// Raises OnEndLevel.
    static void EndLevelEvent();
    /// Raises ShootBall.
    static void ShootBallEvent();
};

}  // namespace snoozle
