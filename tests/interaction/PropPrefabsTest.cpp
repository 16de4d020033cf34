// The prop prefabs of assets/prefabs/props/ placed beside the game's character: each loads
// without problems, is outlined, has authored reach timings and the references its type needs,
// and its interaction finds the character's limb at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "character/TouchControlledCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/render/Outline.hpp"
#include "platform/rig/InteractionObject.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

// parent_path drops the last component, so a test directory ending in "tests" leads to the
// "assets" directory beside it. A trailing slash in the macro would break this, as only the slash
// would be dropped.
const std::filesystem::path kAssets =
    std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";

// One row per prefab under test. The prefab name picks the file to load and the object name finds
// the interaction in the loaded scene; the two can differ, as with Gate, whose interaction sits on
// Lock.
struct Prop {
    const char* prefab;
    const char* object;  // the object that carries the interaction
    InteractionType type;
    std::function<bool(const SnoozleInteraction&)> ready;  // its type's references are set
};

// Lamp and Wardrobe share the Hold type and differ in which obstacle reference must be set, light
// or heavy. Key needs nothing beyond the checks common to all rows, so its predicate is constantly
// true.
const Prop kProps[] = {
    {"Lamp", "Lamp", InteractionType::Hold,
     [](const SnoozleInteraction& s) { return s.lightWeightObstacle && s.onBoardingObject; }},
    {"Wardrobe", "Wardrobe", InteractionType::Hold,
     [](const SnoozleInteraction& s) { return s.heavyWeightObstacle && s.onBoardingObject; }},
    {"TeddyThrow", "Teddy", InteractionType::PickUp,
     [](const SnoozleInteraction& s) {
         // The reference is tested first, so length() is not called on an unset path.
         return s.throwPath && s.throwPath->length() > 1 && s.interactionPathSpeed > 0;
     }},
    {"MessTable", "Mess", InteractionType::Mess,
     [](const SnoozleInteraction& s) {
         return s.targetPrefferedPositionPlaceHolder && s.targetPrefferedPositionPlaceHolder2 &&
                s.radius > 0;
     }},
    {"Key", "Key", InteractionType::Key, [](const SnoozleInteraction&) { return true; }},
    {"Gate", "Lock", InteractionType::Gate,
     [](const SnoozleInteraction& s) { return s.gateKey && s.gateDoor; }},
};

// Builds the level in memory from the same table the test loops over, so a new row is both placed
// and checked. The character goes in first and the props follow along x, three units apart: Lamp
// at 3, Wardrobe at 6, up to Gate at 18.
nlohmann::json sceneDoc() {
    nlohmann::json objects = nlohmann::json::array();
    test::addTouchControlledCharacter(objects);
    float x = 3;
    for (const Prop& p : kProps) {
        objects.push_back({{"prefab", std::string("prefabs/props/") + p.prefab + ".json"},
                           {"transform", {{"position", {x, 0, 0}}}}});
        x += 3;
    }
    return {{"objects", objects}};
}

TEST(PropPrefabs, LoadOutlinedWithReachTimesAndFindTheLimb) {
    Engine engine;
    engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));  // the game's layers
    std::vector<SceneProblem> problems;
    // The loader lives only inside this callback, so its findings are copied out to problems.
    // Warnings are added to the errors and therefore fail the test as well.
    engine.loadScene([&](Scene& s) {
        SceneLoader loader(kAssets);
        loader.loadJson(s, sceneDoc(), "props-test.json");
        problems = loader.errors();
        problems.insert(problems.end(), loader.warnings().begin(), loader.warnings().end());
    });
    // The references the interactions look up at set-up, such as interactedPart, are read below,
    // so a frame has to run first.
    engine.frame(1.0 / 60);
    for (const SceneProblem& p : problems)
        ADD_FAILURE() << p.file << ": " << p.jsonPath << ": " << p.message;
    for (const Prop& p : kProps) {
        SCOPED_TRACE(p.prefab);
        GameObject* go = engine.scene().findObject(p.object);
        // A fatal check is needed because the pointer is used right after it; it ends the whole
        // test, leaving later props unchecked.
        ASSERT_TRUE(go);
        auto* si = go->getComponent<SnoozleInteraction>();
        ASSERT_TRUE(si);
        EXPECT_EQ(si->interactionType, p.type);
        const Outline* outline = go->getComponent<Outline>();
        ASSERT_TRUE(outline) << "interactable objects are outlined";
        EXPECT_GE(outline->width, 2) << "pixels on the reference screen: a thinner one is not seen";
        ASSERT_TRUE(si->interactionObject) << "found at set-up";
        EXPECT_GT(si->interactionObject->reachDuration, 0);
        EXPECT_GT(si->distanceEffector, 0);
        EXPECT_TRUE(si->interactedPart) << "the limb to approach, from the character";
        // The two lists must match in length, and together with the next check this means neither
        // of them is empty.
        EXPECT_EQ(si->ikTargets.size(), si->ikComponent.size());
        EXPECT_FALSE(si->ikTargets.empty());
        EXPECT_EQ(si->interactionCountHolder, 2);
        EXPECT_TRUE(si->canGrabThrowObject);
        EXPECT_TRUE(p.ready(*si));
    }
}

}  // namespace
}  // namespace snoozle
