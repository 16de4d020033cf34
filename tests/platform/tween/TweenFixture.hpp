#pragma once
// Shared scene and helpers for the tween tests: one engine, a "Box" object with a Gauge
// component whose accessors stand in for UI, image, material and mesh properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/AccessorTweens.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle::test {

/// A component with every accessor shape the generic tweens accept.
class Gauge : public Component {
    SNOOZLE_COMPONENT(Gauge, Component)
  public:
    float weight = 0;
    int coins = 0;
    Vec2 anchored{0};
    Vec4 tint{1, 1, 1, 1};
    float fill = 0;
    float shapes[3] = {0, 0, 0};

    Vec2 anchoredPosition() const { return anchored; }
    void setAnchoredPosition(Vec2 p) { anchored = p; }
    Vec4 color() const { return tint; }
    void setColor(Vec4 c) { tint = c; }
    float fillAmount() const { return fill; }
    void setFillAmount(float f) { fill = f; }
    float blendShapeWeight(int i) const { return shapes[i]; }
    void setBlendShapeWeight(int i, float w) { shapes[i] = w; }
};

class TweenFixture : public ::testing::Test {
  public:
    static constexpr double kDt = 0.1;

    void SetUp() override {
        Time::setTimeScale(1);
        engine.loadScene([](Scene& s) {
            GameObject& box = s.createObject("Box");
            box.addComponent<Gauge>();
            s.createObject("Child", &box.transform());
        });
        engine.frame(kDt);
        box = engine.scene().findObject("Box");
        gauge = box->getComponent<Gauge>();
        tweens = engine.system<TweenSystem>();
        ASSERT_NE(tweens, nullptr);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        Log::setSink({});
    }
    void frames(int n) { engine.runFrames(n, kDt); }
    Transform& tr() { return box->transform(); }
    float x() { return tr().position().x; }
    /// Appends a labelled entry to the call log.
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    Engine engine;
    Ref<GameObject> box;
    Ref<Gauge> gauge;
    TweenSystem* tweens = nullptr;
    std::vector<std::string> log;
};

}  // namespace snoozle::test
