/*
 * Feeds events through an InputQueue into the input system and checks the pointer and key state
 * that results. In each test an Engine is built before InputSystem::current() is asked for, the
 * queue is added as a source, events are pushed, and engine.frame() turns them into the state that
 * is then read. Edges such as wentDown or pressed describe the latest frame alone, while position
 * and held state carry over until an event changes them.
 */
#include "platform/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/input/InputQueue.hpp"

namespace snoozle {
namespace {

struct Frame {
    std::vector<InputEvent> events;
    // A press and a release fed before the same frame report both edges with down false, as in the
    // last row, so wentDown does not imply isDown.
    bool down, wentDown, wentUp;
    Vec2 position;
};

// One row per frame: the events fed before it and the pointer state the frame must see.
TEST(InputSystemTest, PointerEdgesLastOneFrameAndPositionStays) {
    const std::vector<Frame> frames = {
        {{InputEvent::move({10, 20})}, false, false, false, {10, 20}},
        {{InputEvent::down({30, 40})}, true, true, false, {30, 40}},
        {{}, true, false, false, {30, 40}},
        {{InputEvent::move({50, 60}), InputEvent::move({70, 80})}, true, false, false, {70, 80}},
        {{InputEvent::up()}, false, false, true, {70, 80}},
        {{InputEvent::up()}, false, false, false, {70, 80}},  // a second release is no edge
        {{InputEvent::down({1, 2}), InputEvent::up()}, false, true, true, {1, 2}},
    };
    Engine engine;
    auto queue = std::make_shared<InputQueue>();
    InputSystem& input = InputSystem::current();
    input.addSource(queue);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (const auto& e : frames[i].events)
            queue->push(e);
        // One call consumes the whole row, so the two moves of the fourth row leave just the last
        // position, (70, 80).
        engine.frame(1.0 / 60);
        const Pointer& p = input.pointer();
        EXPECT_EQ(p.isDown(), frames[i].down);
        EXPECT_EQ(p.wentDown(), frames[i].wentDown);
        EXPECT_EQ(p.wentUp(), frames[i].wentUp);
        EXPECT_EQ(p.position(), frames[i].position);
    }
}

TEST(InputSystemTest, FractionsFollowTheScreenSizeFromTheBottomLeft) {
    Engine engine;
    InputSystem& input = InputSystem::current();
    EXPECT_EQ(input.screenSize(), Vec2(540, 960));
    auto queue = std::make_shared<InputQueue>();
    input.addSource(queue);
    queue->push(InputEvent::move(input.toPixels({0.25f, 0.75f})));
    engine.frame(1.0 / 60);
    EXPECT_EQ(input.pointer().position(), Vec2(135, 720));
    EXPECT_EQ(input.pointer().fraction(), Vec2(0.25f, 0.75f));
    // Resizing keeps the pixel position and changes what it is measured against: 135 / 1080 =
    // 0.125 and 720 / 1920 = 0.375.
    input.setScreenSize({1080, 1920});
    EXPECT_EQ(input.pointer().fraction(), Vec2(0.125f, 0.375f));
    queue->push(InputEvent::move({540, 0}));
    engine.frame(1.0 / 60);
    // Measured in pixels from the previous frame's position: 540 - 135 = 405 and 0 - 720 = -720.
    EXPECT_EQ(input.pointer().delta(), Vec2(405, -720));
}

TEST(InputSystemTest, KeysByNameIgnoreCaseAndRepeat) {
    Engine engine;
    auto queue = std::make_shared<InputQueue>();
    InputSystem& input = InputSystem::current();
    input.addSource(queue);
    queue->push(InputEvent::keyDown("Escape"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(input.keys().pressed("escape"));
    EXPECT_TRUE(input.keys().held("ESCAPE"));
    queue->push(InputEvent::keyDown("Escape"));  // key repeat
    engine.frame(1.0 / 60);
    EXPECT_FALSE(input.keys().pressed("Escape"));
    EXPECT_TRUE(input.keys().held("Escape"));
    queue->push(InputEvent::keyUp("escape"));
    // Pressed and released before one frame: the press edge still shows although the key is no
    // longer held.
    queue->push(InputEvent::keyDown("c"));
    queue->push(InputEvent::keyUp("c"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(input.keys().released("Escape"));
    EXPECT_FALSE(input.keys().held("Escape"));
    EXPECT_TRUE(input.keys().pressed("C"));
    EXPECT_FALSE(input.keys().held("C"));
}

TEST(InputSystemTest, InputStateSurvivesSceneLoads) {
    Engine engine;
    auto queue = std::make_shared<InputQueue>();
    InputSystem& input = InputSystem::current();
    input.addSource(queue);
    queue->push(InputEvent::down({5, 5}));
    engine.frame(1.0 / 60);
    engine.loadScene([](Scene& s) { s.createObject("Next"); });
    // No event is fed after the load, so a held pointer here can only be state kept from before
    // it.
    engine.frame(1.0 / 60);
    EXPECT_TRUE(input.pointer().isDown());
    EXPECT_EQ(input.pointer().position(), Vec2(5, 5));
}

}  // namespace
}  // namespace snoozle
