/*
 * Loads the fixture builds through a real engine and checks the objects that come out: field
 * values, prefab instances with overrides, references, copies and dumps. Each test opens a scene
 * by build index, which takes one engine frame, and then looks objects up by path in the scene
 * that is current. The expected values mirror the JSON files in the scenes folder, so the two have
 * to be edited together. The component classes those files name come from SceneProbes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SceneProbes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle::test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes";

// Numbers rounded to 1e-4, so that Euler angles written back compare after a round trip.
nlohmann::json rounded(nlohmann::json j) {
    // For example 89.99996 becomes 899999.6, then 900000, then 90.0. Adding 0.0 turns a -0.0, left
    // by rounding a tiny negative number, into plain 0.0. Integers are not floats to the JSON
    // library and pass through unchanged.
    if (j.is_number_float()) return std::round(j.get<double>() * 1e4) / 1e4 + 0.0;
    // Objects and arrays are both walked; j is a copy, so the caller's document stays as it was.
    if (j.is_structured())
        for (auto& e : j)
            e = rounded(e);
    return j;
}

// A new fixture, and with it a new engine and store, is made for each test. at() and probe()
// search whichever scene is running, so open() has to come first.
class SceneFilesTest : public ::testing::Test {
  protected:
    SceneFilesTest() { engine.setSceneSource(std::make_unique<FileSceneSource>(kFixtures)); }
    // Layer names do not belong to the engine member and would outlast it, so they are reset here.
    ~SceneFilesTest() override { Layers::resetNames(); }

    /// Loads a build index and runs the frame that applies it.
    Scene& open(int index) {
        // The request only takes effect inside the next frame, so the scene must be fetched after
        // frame(). A reference returned by an earlier open() must not be used once another scene
        // has been opened.
        engine.loadScene(index);
        engine.frame(1.0 / 60);
        EXPECT_EQ(engine.lastLoadError(), "");
        return engine.scene();
    }
    // The part before the first slash picks a root, and the rest is searched below it:
    // "Probe/Child" finds the root Probe, then its child Child. Without a slash the root itself is
    // returned.
    GameObject& at(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* root : engine.scene().roots())
            if (root->name() == path.substr(0, slash)) {
                Transform* t = slash == std::string::npos
                                   ? &root->transform()
                                   : root->transform().find(path.substr(slash + 1));
                // When the rest of the path is not found, the search goes on, so a later root of
                // the same name still gets its chance.
                if (t) return t->gameObject();
            }
        // Throwing stops the test at once; a fatal gtest assertion cannot be used in a function
        // that returns a value.
        throw NullReferenceError("no object " + path);
    }
    FieldProbe& probe(const std::string& path) {
        FieldProbe* p = at(path).getComponent<FieldProbe>();
        if (!p) throw NullReferenceError("no probe on " + path);
        return *p;
    }

    Engine engine;
};

TEST_F(SceneFilesTest, ThreeSceneBuildLoadsByIndexKeepingStaticsAndStore) {
    ASSERT_EQ(engine.sceneCount(), 3);
    // The counter is static and may hold creations from tests that ran earlier in the same
    // process.
    LoadCounter::created = 0;
    engine.store().setInt("CurrentLevel", 4);

    Scene& first = open(0);
    EXPECT_EQ(first.buildIndex(), 0);
    EXPECT_EQ(first.name(), "First");
    ASSERT_EQ(first.roots().size(), 2u);
    // These are held as Ref handles because the loop below checks that they turn null when their
    // scene goes away.
    Ref<GameObject> probeObject = &at("Probe");
    Ref<FieldProbe> probeFields = &probe("Probe");
    EXPECT_EQ(LoadCounter::created, 1);
    // The three objects are Probe, its child Child, and Other.
    EXPECT_EQ(LoadCounter::objectsAtCreate, 3u) << "create runs once the whole scene is built";

    // The last step returns to scene 0, where a new Probe exists. The old handles must still read
    // null, since they name the object that was unloaded and not its path.
    const std::vector<std::pair<int, std::string>> next{{1, "Hero"}, {2, "Last"}, {0, "Probe"}};
    for (const auto& [index, firstRoot] : next) {
        Scene& s = open(index);
        EXPECT_EQ(s.buildIndex(), index);
        EXPECT_EQ(s.roots().front()->name(), firstRoot);
        EXPECT_EQ(probeObject, nullptr) << "a handle into an unloaded scene reads null";
        EXPECT_EQ(probeFields, nullptr);
    }
    EXPECT_EQ(LoadCounter::created, 3) << "scenes 2 and 0 each created one more counter";
    EXPECT_EQ(engine.store().getInt("CurrentLevel", 0), 4);

    // open() cannot be used here, because it expects the load error to be empty.
    engine.loadScene(7);
    engine.frame(1.0 / 60);
    EXPECT_NE(engine.lastLoadError().find("no scene with build index 7"), std::string::npos);
    EXPECT_EQ(engine.scene().buildIndex(), 0) << "a failed load keeps the running scene";
}

TEST_F(SceneFilesTest, FieldsOfEveryKindReadFromTheFile) {
    open(0);
    GameObject& go = at("Probe");
    EXPECT_EQ(go.tag(), "Player");
    EXPECT_EQ(go.layer(), 8);
    EXPECT_TRUE(math::approx(go.transform().localPosition(), Vec3(1, 2, 3)));
    EXPECT_TRUE(math::approx(go.transform().localRotation(), math::euler(0, 90, 0)));
    EXPECT_TRUE(math::approx(go.transform().localScale(), Vec3(2)));
    EXPECT_FALSE(at("Probe/Child").activeSelf());
    EXPECT_EQ(at("Probe/Child").layer(), 9);

    const FieldProbe& p = probe("Probe");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.mood, Mood::Swear);
    EXPECT_EQ(p.size, Vec2(1, 2));
    EXPECT_EQ(p.offset, Vec3(0.5f, 0, -1));
    // Colour channels are bytes divided by 255, so 128 gives about 0.502 in y (green) and 64 about
    // 0.251 in w (alpha).
    EXPECT_NEAR(p.tint.y, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(p.tint.w, 64 / 255.0f, 1e-6f);
    EXPECT_TRUE(math::approx(p.turn, math::angleAxis(90, Vec3(0, 0, 1))));
    EXPECT_EQ(p.steps, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(p.moods, (std::vector<Mood>{Mood::Sad, Mood::Smile}));
    EXPECT_EQ(p.target.get(), &at("Probe/Child"));
    EXPECT_EQ(p.anchor.get(), &at("Other").transform());
    EXPECT_EQ(p.any.get(), at("Other").getComponent<LoadCounter>());
    EXPECT_EQ(p.peer.get(), at("Other").getComponent<FieldProbe>());
    ASSERT_EQ(p.group.size(), 3u);
    EXPECT_EQ(p.group[2].get(), &at("Probe/Child"));
    EXPECT_EQ(p.icon.path, "sprites/dot.png");
    EXPECT_EQ(p.icon.kind, AssetKind::Sprite);
    // The mask holds layers 8, 9 and 0: 256 + 512 + 1 = 769.
    EXPECT_EQ(p.mask.bits, (1u << 8) | (1u << 9) | 1u);

    const FieldProbe& other = probe("Other");
    EXPECT_FALSE(other.enabled());
    EXPECT_EQ(other.mask, LayerMask::all());
    EXPECT_TRUE(math::approx(other.turn, math::euler(90, 0, 0)));
    EXPECT_EQ(other.peer.get(), &p) << "a reference to a component by its id";
}

// Hero and Friend have the same inner layout but different values, so a value that leaked from one
// instance into the other would show. LeftHand, for instance, is active at x = -1 in Hero and
// inactive at x = -3 in Friend.
TEST_F(SceneFilesTest, PrefabInstancesTakeOverridesAndNestedPrefabs) {
    open(1);
    // Nested prefab instances are renamed and placed by the prefab that holds them.
    EXPECT_TRUE(math::approx(at("Hero/Body/LeftHand").transform().localPosition(), Vec3(-1, 0, 0)));
    EXPECT_TRUE(math::approx(at("Hero/Body/LeftHand/Finger").transform().localPosition(),
                             Vec3(0, 0.1f, 0)));
    EXPECT_EQ(probe("Hero/Body/LeftHand").label, "hand");
    EXPECT_EQ(probe("Hero/Body/RightHand").label, "right") << "an override inside a prefab";
    EXPECT_EQ(probe("Hero").count, 1);
    EXPECT_TRUE(math::approx(at("Hero").transform().localPosition(), Vec3(0, 0, 5)));

    // Overrides from the scene reach into nested instances.
    EXPECT_EQ(probe("Friend").count, 2);
    EXPECT_FALSE(at("Friend/Body/LeftHand").activeSelf());
    EXPECT_TRUE(
        math::approx(at("Friend/Body/LeftHand").transform().localPosition(), Vec3(-3, 0, 0)));
    EXPECT_EQ(at("Friend/Body/RightHand/Thumb").layer(), 9);
    // Body takes index 0, so the added Hat comes after it.
    EXPECT_EQ(at("Friend/Hat").transform().siblingIndex(), 1)
        << "instance children follow the prefab's";
    EXPECT_EQ(probe("Friend").label, "character") << "fields without an override keep the prefab's";
    EXPECT_TRUE(at("Hero/Body/LeftHand").activeSelf()) << "instances do not share overrides";
}

// Hero and Friend are checked for the same anchor path, and each must end at its own Finger.
// Resolving prefab paths against the whole scene instead of the instance would send both to one
// object.
TEST_F(SceneFilesTest, ReferencesResolveInsideAndAcrossPrefabInstances) {
    open(1);
    // Inside each instance: paths written in the prefab name that instance's own objects.
    EXPECT_EQ(probe("Hero").anchor.get(), &at("Hero/Body/LeftHand/Finger").transform());
    EXPECT_EQ(probe("Friend").anchor.get(), &at("Friend/Body/LeftHand/Finger").transform());
    ASSERT_EQ(probe("Friend").group.size(), 1u);
    EXPECT_EQ(probe("Friend").group[0].get(), &at("Friend/Body/RightHand"));
    EXPECT_EQ(probe("Hero/Body/LeftHand").target.get(), &at("Hero/Body/LeftHand/Finger"));
    // Across instances, from the scene and from overrides.
    EXPECT_EQ(probe("Friend").peer.get(), &probe("Hero"));
    EXPECT_EQ(probe("Friend/Body/RightHand").target.get(), &at("Hero/Body/LeftHand/Finger"))
        << "an overriding reference replaces the prefab's";
    EXPECT_EQ(probe("Watcher").target.get(), &at("Hero/Body/RightHand/Finger"));
    EXPECT_EQ(probe("Watcher").peer.get(), &probe("Friend/Body/RightHand"));
    EXPECT_EQ(probe("Watcher").any.get(), &probe("Hero"));
}

TEST_F(SceneFilesTest, InstantiateCopiesALoadedObjectWithItsFieldValues) {
    open(1);
    GameObject& hero = at("Hero");
    // This field is absent from FieldProbe::describe, so the copy must show the default 0 and not
    // this 5.
    probe("Hero").runTimeOnly = 5;
    GameObject& copy = engine.scene().instantiate(hero);
    EXPECT_EQ(copy.name(), "Hero(Clone)");
    const FieldProbe& p = *copy.getComponent<FieldProbe>();
    EXPECT_EQ(p.label, "character");
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.runTimeOnly, 0);
    Transform* finger = copy.transform().find("Body/LeftHand/Finger");
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(p.anchor.get(), finger) << "references inside the copy point at the copies";
    EXPECT_EQ(
        copy.transform().find("Body/RightHand")->gameObject().getComponent<FieldProbe>()->label,
        "right");
    const FieldProbe& friendCopy =
        *engine.scene().instantiate(at("Friend")).getComponent<FieldProbe>();
    // The first copy is named "Hero(Clone)", so looking up "Hero" still gives the original.
    EXPECT_EQ(friendCopy.peer.get(), &probe("Hero")) << "references out of the copy are kept";
}

// Writes the running scene to JSON, loads that into a second scene and dumps it again; both dumps
// must agree. This catches values that are written in a form the loader does not read back.
TEST_F(SceneFilesTest, DumpReloadsIntoTheSameObjects) {
    open(0);
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    for (GameObject* root : engine.scene().roots())
        scene["objects"].push_back(SceneDump::object(*root));
    const nlohmann::json& dumped = scene["objects"][0];
    EXPECT_EQ(dumped["name"], "Probe");
    // The layer is written by name, although the object itself holds the number 8.
    EXPECT_EQ(dumped["layer"], "IK_Target");
    EXPECT_EQ(dumped["components"][0]["type"], "FieldProbe");
    EXPECT_EQ(dumped["components"][0]["mood"], "Swear");
    EXPECT_EQ(dumped["components"][0]["target"], "Probe/Child");
    EXPECT_EQ(dumped["children"][0]["active"], false);
    EXPECT_EQ(SceneDump::field(probe("Probe"), "count"), nlohmann::json(7));
    // An unknown field gives an empty optional, which is distinct from a field whose value is
    // null.
    EXPECT_EQ(SceneDump::field(probe("Probe"), "nope"), std::nullopt);

    Scene copy;
    // The dump names its assets by relative path, so the loader needs the fixture folder even
    // though the JSON comes from memory.
    SceneLoader loader(kFixtures);
    ASSERT_TRUE(loader.loadJson(copy, scene, "dump.json")) << loader.errors().front().text();
    EXPECT_TRUE(loader.warnings().empty());
    // Rotations pass through Euler angles on the way and may differ in the last digits, hence the
    // rounding on both sides.
    for (size_t i = 0; i < copy.roots().size(); ++i)
        EXPECT_EQ(rounded(SceneDump::object(*copy.roots()[i])), rounded(scene["objects"][i]));
}

TEST_F(SceneFilesTest, ABuildListFileSharesItsFolderWithTheMainBuild) {
    // Replaces the source set by the fixture's constructor, here with a list file in place of a
    // folder. No scene has been opened yet.
    engine.setSceneSource(std::make_unique<FileSceneSource>(std::string(SNOOZLE_TEST_DIR) +
                                                            "/scenes/second-build.json"));
    ASSERT_EQ(engine.sceneCount(), 2);
    // Build indices follow the list in use: First is scene 0 in the main build but scene 1 here.
    EXPECT_EQ(open(1).name(), "First")
        << "scene and prefab paths are relative to the list's folder";
    EXPECT_EQ(probe("Probe").gameObject().name(), "Probe");
    EXPECT_EQ(open(0).name(), "Third");
}

}  // namespace
}  // namespace snoozle::test
