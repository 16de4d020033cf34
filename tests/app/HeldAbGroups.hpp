#pragma once
// A/B groups chosen for a test as a tester chooses them on a device: each chosen group is
// stored and held under its iteration's debug switch, which the A/B manager honours at its
// creation and in every assignment. So a test of a variant (the skip button, the centred
// camera lerp) plays that variant on the game's own scenes, whatever the fixed groups are.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Progress.hpp"
#include "monetization/ABTestGroups.hpp"
#include "monetization/ABTestManager.hpp"
#include "platform/core/SceneSource.hpp"

namespace snoozle::test {

struct AbChoice {
    AbIteration iteration;
    int group;
};

/// Stores each chosen group and turns its debug switch on in the scene's A/B manager; call it
/// after the scene is built and before its creation callbacks run.
inline void holdAbGroups(Scene& scene, const std::vector<AbChoice>& choices) {
    auto* manager = scene.findFirst<ABTestManager>(true);
    if (!manager) return;
    for (const AbChoice& c : choices) {
        Progress::current().setControlGroup(ABTestGroups::key(c.iteration), c.group);
        switch (c.iteration) {
            case AbIteration::One:
            case AbIteration::Two:
                manager->abTest1Debug = true;
                break;
            case AbIteration::Three:
            case AbIteration::Four:
                manager->abTest2Debug = true;
                break;
            case AbIteration::Five:
                manager->abTest5Debug = true;
                break;
            case AbIteration::InterstitialOps:
                manager->abTestInterstitialOpsDebug = true;
                break;
            case AbIteration::NoTouchInterstitial:
                manager->abTestNoTouchInterstitialDebug = true;
                break;
        }
    }
}

/// A build whose every scene holds the chosen groups (holdAbGroups on each scene it builds).
class HeldAbGroups : public SceneSource {
  public:
    HeldAbGroups(std::unique_ptr<SceneSource> build, std::vector<AbChoice> choices)
        : build_(std::move(build)), choices_(std::move(choices)) {}
    int sceneCount() const override { return build_->sceneCount(); }
    std::unique_ptr<Scene> build(int index, std::string& error) override {
        std::unique_ptr<Scene> scene = build_->build(index, error);
        if (scene) holdAbGroups(*scene, choices_);
        return scene;
    }
    std::filesystem::path assetFolder() const override { return build_->assetFolder(); }

  private:
    std::unique_ptr<SceneSource> build_;
    std::vector<AbChoice> choices_;
};

}  // namespace snoozle::test
