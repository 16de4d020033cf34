#pragma once
// A build of fixture scenes with the advertising system in each: the logo scene (0), levels
// (2..59) with the game canvas, the character and its touch control, and the garden (60). The
// ads run on the scripted mediation; the store is a test service that records its rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FixtureScenes.hpp"
#include "character/TouchControlledCharacter.hpp"
#include "core/SceneSystem.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/StorePort.hpp"
#include "monetization/SDKManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/services/ScriptedAdMediation.hpp"
#include "platform/services/ScriptedPublisherSdk.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle::test {

/// The store as the ads see it: records each placement it is asked to grant.
class RecordingStore : public Object, public StorePort {
  public:
    std::vector<std::string> rewards;
    void RewardPlacement(std::string_view placement) override { rewards.emplace_back(placement); }
};

/// The A/B values as a test sets them (the A/B manager's port).
class FixedAbTests : public Object, public AbTestPort {
  public:
    int minLevel = 0;
    float noTouchSeconds = 0;
    void AssignGroups() override {}
    int minLevelForEarlyInterstitial() override { return minLevel; }
    float mindurationForNoTouchInterstitial() override { return noTouchSeconds; }
};

class AdsFixture : public ::testing::Test {
  protected:
    static inline const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

    /// The scenes' advertising managers are those of a store build (no SDK, no mediation).
    static inline bool appStoreBuild = false;

    static nlohmann::json fixtureDoc(int index) {
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back(fixtureSystems(index));
        objects.push_back(
            {{"prefab", "prefabs/systems/AdsSystem.json"},
             {"overrides",
              {{"", {{"components", {{"SDKManager", {{"isAppStoreBuild", appStoreBuild}}}}}}}}}});
        if (fixtureSceneType(index) == SceneTypes::Game) {
            addTouchControlledCharacter(objects);
            objects.push_back(
                {{"name", "Finish"},
                 {"transform", {{"position", {-10, 0, 0}}}},
                 {"components",
                  {{{"type", "HumanInteractStates"}, {"interactState", "EndLevel"}}}}});
            objects.push_back(fixtureCanvas());
        }
        return {{"objects", objects}};
    }

    void SetUp() override {
        Log::setEnabled(false);
        EventTrace::clear();
        useFixtureBuild(engine, kAssets, "ads-fixture.json", fixtureDoc);
        engine.setStore(KeyValueStore::inMemory());
        Port<StorePort>::claim(store, store);
        Port<AbTestPort>::claim(ab, ab);
        services().setPublisher(sdk);
        setAds({});
    }
    void TearDown() override {
        appStoreBuild = false;
        Time::setTimeScale(1);
        Log::setEnabled(true);
    }

    ServicesSystem& services() { return ServicesSystem::current(); }
    // The managers of scenes still open hold subscriptions to the old backend, so it is kept
    // alive until the test ends (the game sets its backends once, before the first scene).
    void setPublisher() {
        retired.push_back(sdk);
        sdk = std::make_shared<ScriptedPublisherSdk>();
        services().setPublisher(sdk);
    }
    void setAds(const AdScript& script) {
        if (ads) retired.push_back(ads);
        ads = std::make_shared<ScriptedAdMediation>(script);
        services().setAds(ads);
    }
    /// Opens a scene and runs its first frame.
    void open(int index, int level = 0) {
        if (level > 0) engine.store().setInt(StoredKeys::CurrentLevel, level);
        engine.loadScene(index);
        engine.frame(1.0 / 60);
    }
    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    SDKManager& manager() { return *SDKManager::instance; }
    /// How many times the game asked the mediation for this.
    long asked(const std::string& call) const {
        return std::count(ads->calls().begin(), ads->calls().end(), call);
    }

    Engine engine;
    RecordingStore store;
    FixedAbTests ab;
    std::shared_ptr<ScriptedPublisherSdk> sdk = std::make_shared<ScriptedPublisherSdk>();
    std::shared_ptr<ScriptedAdMediation> ads;
    std::vector<std::shared_ptr<ServiceBackend>> retired;
};

}  // namespace snoozle::test
