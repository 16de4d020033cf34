/*
 * Sorts each finished pointer gesture into a tap or a swipe by how far the lift is from the press,
 * and leaves the result where a script can see it, in the store and the event trace.
 */
#include "app/TapGame.hpp"

#include <filesystem>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle::test {

SNOOZLE_REGISTER(TapGame);

void TapGame::onFrame() {
    const InputSystem& input = InputSystem::current();
    const Pointer& p = input.pointer();
    KeyValueStore& store = Engine::current().store();
    // Noted before the lift is looked at, so a press and lift within one frame measure no distance
    // and count as a tap.
    if (p.wentDown()) downAt_ = p.position();
    if (p.wentUp()) {
        // On a screen 960 high the limit is 240, in any direction; exactly 240 is still a tap.
        if (glm::length(p.position() - downAt_) > 0.25f * input.screenSize().y) {
            store.setInt("Swipes", ++swipes);
            EventTrace::post("Swiped");
        } else {
            store.setInt("Taps", ++taps);
            transform().child(0).gameObject().setActive(false);
        }
    }
    if (input.keys().pressed("n")) {
        EventTrace::post("NextScene");
        Engine::current().loadScene(scene().buildIndex() + 1);
    }
}

std::unique_ptr<SceneSource> tapGameBuild() {
    return std::make_unique<FileSceneSource>(std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes" /
                                             "scripts" / "tap-build");
}

}  // namespace snoozle::test
