#pragma once
// A fixture level for the economy: the scene system, the game's character and touch control,
// the game canvas prefab (with its level interface), the store system prefab, and an
// advertising manager that plays scripted videos, in a build of 61 such scenes so that every
// move to the next level can be followed to its build index.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FixtureScenes.hpp"
#include "character/TouchControlledCharacter.hpp"
#include "core/SceneSystem.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/SdkPort.hpp"
#include "core/ports/StorePort.hpp"
#include "economy/StoreManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle::test {

/// What the scripted advertising manager does with a rewarded video.
enum class AdResult { Fill, NoFill, FailShow };

/// An advertising manager for tests: a video is available unless the result is NoFill; a
/// shown one pays its placement through the store port when the result is Fill.
class ScriptedAds : public Component, public SdkPort {
    SNOOZLE_COMPONENT(ScriptedAds, Component)
  public:
    static inline AdResult result = AdResult::Fill;
    static inline bool storeBuild = false;
    std::vector<std::string> shown;
    int levelsCompleted = 0;
    int interstitialsAsked = 0;

    void onCreate() override {
        isAppStoreBuild = storeBuild;
        Port<SdkPort>::claim(*this, *this);
    }
    bool IsRewardedVideoAvailable() override { return result != AdResult::NoFill; }
    void ShowRewardedVideo(std::string_view placement) override {
        shown.emplace_back(placement);
        if (result == AdResult::Fill) StorePort::get().RewardPlacement(placement);
    }
    void SDKLevelCompleted() override { ++levelsCompleted; }
    bool SDKShowInterstitial() override {
        ++interstitialsAsked;
        return false;
    }
};

inline const std::string kEconomyAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

/// The fixture scene at a build index: a level unless it is the logo, loading or garden one.
inline nlohmann::json economyFixtureDoc(int index) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ads"}, {"components", {{{"type", "ScriptedAds"}}}}});
    objects.push_back(fixtureSystems(index));
    addTouchControlledCharacter(objects);
    objects.push_back({{"name", "Finish"}, {"transform", {{"position", {-10, 0, 0}}}}});
    objects.push_back(fixtureCanvas());
    objects.push_back({{"prefab", "prefabs/systems/StoreSystem.json"}});
    return {{"objects", objects}};
}

class EconomyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        ScriptedAds::result = AdResult::Fill;
        ScriptedAds::storeBuild = false;
        AbTestPort::get().flags = {};
        EventTrace::clear();
        useFixtureBuild(engine, kEconomyAssets, "economy-fixture.json", [this](int i) {
            nlohmann::json doc = economyFixtureDoc(i);
            if (edit) edit(doc);
            return doc;
        });
    }
    void TearDown() override {
        Time::setTimeScale(1);
        AbTestPort::get().flags = {};
        Log::setEnabled(true);
    }
    /// Opens a level scene and runs its first frame.
    void open(int index = 2) {
        engine.loadScene(index);
        engine.frame(1.0 / 60);
    }
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    int scene() { return engine.scene().buildIndex(); }
    KeyValueStore& store() { return engine.store(); }
    int coins() { return store().getInt(StoredKeys::TotalCoin); }
    int hammers() { return store().getInt(StoredKeys::TotalHammer); }
    StoreManager& manager() { return *StoreManager::instance; }
    ScriptedAds& ads() { return *engine.scene().findFirst<ScriptedAds>(); }
    Transform& at(const char* path) {
        Transform* t = CanvasPaths::find(UIManager::instance->gameCanvas.get(), path);
        if (!t) throw std::runtime_error(std::string("no canvas element at ") + path);
        return *t;
    }
    bool shown(const char* path) { return at(path).gameObject().activeInHierarchy(); }
    Button& button(const char* path) { return *at(path).gameObject().getComponent<Button>(); }
    std::string text(const char* path) {
        return at(path).gameObject().getComponent<Text>()->text();
    }
    /// The win event's screen: the win pop-up with its arrow game, and the win panel.
    void win() {
        UIManager::instance->OpenWinLevelPopUp();
        seconds(1.1);
    }

    std::function<void(nlohmann::json&)> edit;
    Engine engine;
};

}  // namespace snoozle::test
