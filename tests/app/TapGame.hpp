#pragma once
// A tiny game for automation tests: a tap hides the hint, a long vertical drag counts as a
// swipe, key N opens the next scene. It keeps its counts in the store and posts events.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/math/Math.hpp"

namespace snoozle::test {

class TapGame : public Component {
    SNOOZLE_COMPONENT(TapGame, Component)
  public:
    int taps = 0;
    int swipes = 0;
    static void describe(TypeBuilder<TapGame>& b) {
        b.field("taps", &TapGame::taps).field("swipes", &TapGame::swipes);
    }
    void onFrame() override;

  private:
    Vec2 downAt_{0, 0};
};

/// The fixture build tests/scenes/scripts/tap-build: scene 0 "title" and scene 1 "level",
/// each with Game (TapGame) and its child Hint.
std::unique_ptr<SceneSource> tapGameBuild();

}  // namespace snoozle::test
