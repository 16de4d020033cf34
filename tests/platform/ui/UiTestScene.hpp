#pragma once
// Fixture for UI tests: an engine with a scripted pointer, and builders for canvases and
// elements, so each test states only the layout it is about.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/input/InputQueue.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle::test {

/// Counts calls that reach it by name, as scene bindings make them.
class ClickCounter : public Component {
    SNOOZLE_COMPONENT(ClickCounter, Component)
  public:
    int count = 0;
    int total = 0;
    std::string lastText;
    /// Scene-callable operations.
    static void describe(TypeBuilder<ClickCounter>& b) {
        b.method("hit", &ClickCounter::hit)
            .method("add", &ClickCounter::add)
            .method("remember", &ClickCounter::remember);
    }
    void hit() { ++count; }
    void add(int n) { total += n; }
    void remember(std::string s) { lastText = std::move(s); }
};

/// Layout of one element: anchors, pivot, anchored position, size delta.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

class UiTestScene : public ::testing::Test {
  protected:
    void SetUp() override { InputSystem::current().addSource(queue); }

    /// Loads a scene made by build and runs its first frame.
    void load(std::function<void(Scene&)> build) {
        engine.loadScene(std::move(build));
        engine.frame(1.0 / 60);
    }
    /// A root screen-space canvas.
    static GameObject& canvas(Scene& s, const std::string& name = "Canvas", float match = 0.5f) {
        GameObject& go = s.createObject(name);
        go.addComponent<Canvas>().setMatchWidthOrHeight(match);
        return go;
    }
    /// An element with a RectTransform under parent.
    static GameObject& element(Scene& s, const std::string& name, GameObject& parent,
                               const Layout& l = {}) {
        GameObject& go = s.createObject(name, &parent.transform());
        go.addComponent<RectTransform>().set(l.anchorMin, l.anchorMax, l.pivot, l.position, l.size);
        return go;
    }
    /// An element with an image and a button.
    static Button& button(Scene& s, const std::string& name, GameObject& parent,
                          const Layout& l = {}) {
        GameObject& go = element(s, name, parent, l);
        go.addComponent<Image>();
        return go.addComponent<Button>();
    }
    /// Runs one frame with these pointer events.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events)
            queue->push(e);
        engine.frame(1.0 / 60);
    }
    /// A press at a, a frame, a move to b and a release, a frame.
    void pressAndRelease(Vec2 a, Vec2 b) {
        frame({InputEvent::down(a)});
        frame({InputEvent::move(b), InputEvent::up()});
    }

    Engine engine;
    std::shared_ptr<InputQueue> queue = std::make_shared<InputQueue>();
};

}  // namespace snoozle::test
