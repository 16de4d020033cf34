/*
 * Loads the rig demo scene and checks the character prefab in it: its child order, limb handles,
 * ragdoll, skins and animator controller. The fixture runs one frame and keeps pointers to the
 * "Standing" instance, its rig, its IK and its animator; the tests reach the other parts by
 * child-index path or through the IK's bone lookup. GoogleTest builds a new fixture for each test,
 * so a trigger or float set in one test does not carry over into the next. Two tests do without
 * the fixture: one loads the prefab into a bare scene to read its bones unmoved, the other runs
 * the scene checker over the demo.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationAssets.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PartModel.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionSystem.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneChecker.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

// The assets folder is a sibling of the test folder: a test folder of /x/tests gives /x/assets.
// The macro has to come without a trailing slash, because parent_path() would then drop just the
// slash and leave /x/tests.
const std::filesystem::path kAssets =
    std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
// Has to stay below kAssets: globals in one source file are initialised in the order they are
// written.
const std::filesystem::path kDemo = kAssets / "rig-demo.json";

// The object reached from root by a child-index path such as "0/0/1", or nullptr.
Transform* at(Transform& root, const std::string& path) {
    // An empty path returns root itself, since the first getline() already fails.
    Transform* t = &root;
    std::stringstream in(path);
    // "0/0/1" takes child 0, then child 0 of that, then its child 1. Testing t before reading the
    // next step ends the walk at the first missing child, so the result is null and no step is
    // taken from a null object. A step that is not a number makes std::stoi throw.
    for (std::string step; t && std::getline(in, step, '/');)
        t = t->childOrNull(std::stoi(step));
    return t;
}

PartModel modelOf(const std::string& path) {
    // Model paths are relative to the assets folder; the callback turns each one into a full path.
    return PartModel::load(path, [](const std::string& p) { return kAssets / p; });
}

// The rig demo, loaded and run for one frame; "Standing" is a plain instance of the prefab.
class CharacterPrefabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The source goes in before loadScene(0), which names the scene by its index in that
        // source.
        engine.setSceneSource(std::make_unique<FileSceneSource>(kDemo));
        engine.loadScene(0);
        engine.frame(1.0 / 60);
        // A failed ASSERT in SetUp() also keeps the test body from running, so the tests can use
        // the pointers below without checking them again.
        ASSERT_EQ(engine.lastLoadError(), "");
        GameObject* found = engine.scene().findObject("Standing");
        ASSERT_TRUE(found);
        root = &found->transform();
        rig = at(*root, "0/0");
        ik = rig->gameObject().getComponent<FullBodyIK>();
        animator = rig->gameObject().getComponent<Animator>();
        ASSERT_TRUE(ik && animator);
        // The tests look bones up by name through the IK, which needs the whole skeleton to have
        // been found.
        ASSERT_TRUE(ik->complete());
    }
    // Steps of a sixtieth of a second: frames(90) is 1.5 s of scene time.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60);
    }
    // The four pointers below lead into the scene this engine runs, so they are good just as long
    // as that scene stays loaded.
    Engine engine;
    Transform* root = nullptr;
    Transform* rig = nullptr;
    FullBodyIK* ik = nullptr;
    Animator* animator = nullptr;
};

// A path is made of positions, so adding or moving a sibling breaks it even when each name is
// still there. Comparing the name found at each path catches that.
TEST_F(CharacterPrefabTest, ChildIndexPathsHoldWhatTheGameAddresses) {
    struct Expect {
        std::string path, name;
    };
    for (const Expect& e :
         {Expect{"0", "Model"}, Expect{"0/0", "Rig"}, Expect{"0/0/0", "Hips"},
          Expect{"0/0/1", "Meshes"}, Expect{"0/0/1/0", "Skins"}, Expect{"0/0/1/0/0", "Regular"},
          Expect{"0/0/1/0/1", "Costumes"}, Expect{"0/1", "Physics"}, Expect{"0/1/0", "Filler"},
          Expect{"0/1/1", "Puppet"}, Expect{"0/1/1/0", "Muscles"}, Expect{"1", "Sleep"}}) {
        Transform* t = at(*root, e.path);
        // Stops here on a missing child, because the next line dereferences the result.
        ASSERT_TRUE(t) << e.path;
        EXPECT_EQ(t->gameObject().name(), e.name) << e.path;
    }
    EXPECT_TRUE(rig->gameObject().getComponent<InteractionSystem>());
    // The rig animator is the first animator under the character.
    EXPECT_EQ(root->gameObject().getComponentInChildren<Animator>(true), animator);
    auto* puppet = at(*root, "0/1/1")->gameObject().getComponent<PhysicsPuppet>();
    ASSERT_TRUE(puppet);
    // The puppet follows this very rig, compared by address, so a rig of the same name elsewhere
    // in the demo would not pass.
    EXPECT_EQ(puppet->targetRoot.get(), rig);
    EXPECT_EQ(puppet->state, PuppetState::Alive);
}

TEST_F(CharacterPrefabTest, EveryLimbHandleHasItsPlaneColliderAndMarker) {
    const int ikLayer = Layers::indexOf("IK_Target");
    // An index of 0 or below is taken as the layer not being set up; without this stop the layer
    // comparison further down could pass on a wrong number.
    ASSERT_GT(ikLayer, 0);
    for (const char* bone : {"RightHand", "LeftHand", "Hips", "RightFoot", "LeftFoot"}) {
        Transform* b = ik->bone(bone);
        ASSERT_TRUE(b) << bone;
        // The handle is a direct child of its bone, named after it: "RightHand" carries
        // "RightHandTarget". A handle nested any deeper is not found.
        GameObject* handle = nullptr;
        for (int i = 0; i < b->childCount(); ++i)
            if (b->child(i).gameObject().name() == std::string(bone) + "Target")
                handle = &b->child(i).gameObject();
        ASSERT_TRUE(handle) << bone;
        Transform& h = handle->transform();
        // The order of the children is fixed: 0 has a mesh somewhere in its subtree, 1 is the
        // trigger sphere on the IK layer, 2 carries a mesh renderer itself. The exact count is
        // asserted first so that child(0) to child(2) exist.
        ASSERT_EQ(h.childCount(), 3) << bone;
        EXPECT_TRUE(h.child(0).gameObject().getComponentInChildren<MeshRenderer>(true)) << bone;
        GameObject& collider = h.child(1).gameObject();
        EXPECT_EQ(collider.layer(), ikLayer) << bone;
        auto* sphere = collider.getComponent<SphereCollider>();
        ASSERT_TRUE(sphere) << bone;
        EXPECT_TRUE(sphere->isTrigger()) << bone << ": a solid handle would push the ragdoll";
        EXPECT_TRUE(h.child(2).gameObject().getComponent<MeshRenderer>()) << bone;
    }
    EXPECT_TRUE(ik->bone("LeftHand")->gameObject().compareTag("LeftHand"));
    EXPECT_TRUE(ik->bone("RightHand")->gameObject().compareTag("RightHand"));
}

TEST_F(CharacterPrefabTest, RagdollBodiesMatchBonesOneToOne) {
    Transform& muscles = *at(*root, "0/1/1/0");
    // Names of the bodies visited so far. It serves two checks: finding duplicates, and finding
    // the body a joint should connect to.
    std::set<std::string> names;
    for (int i = 0; i < muscles.childCount(); ++i) {
        GameObject& body = muscles.child(i).gameObject();
        const std::string& name = body.name();
        SCOPED_TRACE(name);
        // insert() reports false in .second when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << "two bodies follow one bone";
        Transform* bone = ik->bone(name);
        ASSERT_TRUE(bone) << "no bone of that name";
        EXPECT_TRUE(body.getComponent<Rigidbody>());
        EXPECT_TRUE(body.getComponent<BoxCollider>() || body.getComponent<CapsuleCollider>());
        EXPECT_TRUE(body.compareTag("SnoozlePuppet"));
        EXPECT_EQ(body.transform().childCount(), 0) << "bodies lie flat under the muscle root";
        // The tolerance of 0.02 leaves room for the frame SetUp() has already run, in which the
        // bodies and the animated bones may part a little.
        EXPECT_TRUE(math::approx(body.transform().position(), bone->position(), 0.02f));
        auto* joint = body.getComponent<ConfigurableJoint>();
        // The pelvis is the root of the ragdoll and has no joint, so the joint checks below are
        // skipped for it.
        if (name == "Hips") {
            EXPECT_FALSE(joint) << "the pelvis must not be tied to the world";
            continue;
        }
        ASSERT_TRUE(joint);
        // Jointed to the body of the nearest bone above that has one.
        Transform* up = bone->parent();
        // Bones without a body are stepped over until one with a body turns up. As names holds
        // just the bodies seen so far, a body must be listed after the one it hangs from;
        // otherwise the walk passes its real parent and the name comparison fails. The walk ends
        // at the rig at the latest, whose name matches no body.
        while (up && !names.count(up->gameObject().name()) && up != rig)
            up = up->parent();
        ASSERT_TRUE(joint->connectedBody()) << "not connected";
        EXPECT_EQ(joint->connectedBody()->gameObject().name(), up->gameObject().name());
        // Limited turning with locked sliding lets a limb bend without coming away from its
        // neighbour.
        EXPECT_EQ(joint->angularXMotion(), JointMotion::Limited);
        EXPECT_EQ(joint->angularYMotion(), JointMotion::Limited);
        EXPECT_EQ(joint->xMotion(), JointMotion::Locked);
    }
    // The loop above would also pass with few bodies or none, so the parts that must be there are
    // named here.
    for (const char* needed : {"Hips", "LeftHand", "RightHand", "LeftFoot", "RightFoot", "Head"})
        EXPECT_TRUE(names.count(needed)) << needed;
    auto* puppet = at(*root, "0/1/1")->gameObject().getComponent<PhysicsPuppet>();
    // As many muscles as bodies: a body the puppet did not take up would make the two counts
    // differ.
    EXPECT_EQ(puppet->muscles().size(), names.size());
    for (const Muscle& m : puppet->muscles())
        EXPECT_TRUE(m.target) << m.name;
}

TEST_F(CharacterPrefabTest, ExactlyOneSkinShowsAndEverySkinBindsTheRigBones) {
    Transform& regular = *at(*root, "0/0/1/0/0");
    Transform& costumes = *at(*root, "0/0/1/0/1");
    EXPECT_GE(regular.childCount(), 4);
    EXPECT_GE(costumes.childCount(), 2);
    // Counts active skins over both containers together, so one regular skin and one costume shown
    // at once add up to 2 and fail.
    int shown = 0;
    std::vector<SkinnedMeshRenderer*> skins;
    for (Transform* container : {&regular, &costumes})
        for (int i = 0; i < container->childCount(); ++i) {
            GameObject& skin = container->child(i).gameObject();
            shown += skin.activeSelf() ? 1 : 0;
            skins.push_back(skin.getComponent<SkinnedMeshRenderer>());
            ASSERT_TRUE(skins.back()) << skin.name();
        }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(regular.child(0).gameObject().activeSelf());
    // The face sits beside the skins container, not in it. It joins the list after the count
    // above, so it does not add to shown, but it goes through the same binding checks.
    auto* face = at(*root, "0/0/1/1")->gameObject().getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(face);
    skins.push_back(face);
    std::set<std::string> meshes;
    for (SkinnedMeshRenderer* s : skins) {
        SCOPED_TRACE(s->gameObject().name());
        const PartModel model = modelOf(s->mesh.path);
        meshes.insert(s->mesh.path);
        // Asserted before the loop, which uses one index for both lists.
        ASSERT_EQ(s->bones.size(), model.boneNames.size());
        // Order matters: a model refers to its bones by index, so entry i must be the rig's own
        // bone with the model's i-th name. The comparison is by address, so a bone of the same
        // name in another rig fails.
        for (size_t i = 0; i < s->bones.size(); ++i)
            EXPECT_EQ(s->bones[i].get(), ik->bone(model.boneNames[i])) << model.boneNames[i];
        EXPECT_EQ(s->materialCount(), int(model.slots.size()));
    }
    // The set drops repeated paths, so two skins sharing a model leave it smaller than the list.
    EXPECT_EQ(meshes.size(), skins.size()) << "every skin has its own model";
    EXPECT_EQ(face->blendShapeCount(), 7);
}

// The prefab's bones as written (read without running, before animation and the puppet move
// them) sit where the skeleton the models were built on puts them.
TEST(CharacterSkeletonTest, PrefabBonesKeepTheRestPoseTheModelsWereBuiltOn) {
    Scene scene;
    const FileSceneSource build(kDemo);  // names the build's layers the prefab uses
    SceneLoader loader(kDemo);
    // A scene of one object is enough: it instantiates the prefab with nothing overridden, and no
    // engine runs, so nothing moves the bones.
    const bool loaded = loader.loadText(
        scene, R"({"objects": [{"prefab": "prefabs/Character.json"}]})", "check.json");
    // The streamed message is evaluated just when the assertion fails, so front() is not called on
    // an empty error list. The warnings line below works the same way.
    ASSERT_TRUE(loaded) << loader.errors().front().text();
    ASSERT_TRUE(loader.warnings().empty()) << loader.warnings().front().text();
    Transform* rig = at(scene.findObject("Character")->transform(), "0/0");
    std::ifstream in(kAssets / "models/character/Skeleton.json");
    const auto skeleton = nlohmann::json::parse(in);
    for (const auto& b : skeleton["bones"]) {
        const std::string name = b["name"];
        const auto p = b["position"];
        const Vec3 written(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        Transform* found = nullptr;
        // Depth-first search of the whole rig, with the objects still to visit on a stack. It ends
        // when the bone is found or the stack runs empty, which leaves found null.
        std::vector<Transform*> todo{rig};
        while (!todo.empty() && !found) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject().name() == name) found = t;
            for (int i = 0; i < t->childCount(); ++i)
                todo.push_back(&t->child(i));
        }
        ASSERT_TRUE(found) << name;
        // Local positions are compared, so a bone that moved is reported by itself and not along
        // with the bones beneath it.
        EXPECT_TRUE(math::approx(found->localPosition(), written)) << name;
    }
}

TEST(CharacterDemoTest, RigDemoLoadsCleanThroughTheSceneChecker) {
    // Collects the problems into one string, so a failure prints the full list and not just the
    // first.
    std::string report;
    for (const SceneProblem& p : SceneChecker::checkBuild(kDemo))
        report += p.text() + "\n";
    EXPECT_EQ(report, "");
}

// A trigger and the state it must lead to. Several triggers may share a state: "BoySit",
// "BuffDudeSit", "FatWomanSit" and "Sit" all lead to "Sit".
struct TriggerCase {
    std::string trigger, state;
};

TEST_F(CharacterPrefabTest, EveryTriggerTheGameFiresReachesItsState) {
    const TriggerCase cases[] = {
        {"Blend", "Blend"},
        {"BoySit", "Sit"},
        {"BuffDudeBurn", "Burn"},
        {"BuffDudeSit", "Sit"},
        {"CarGG", "Drive"},
        {"Crouch", "Crouch"},
        {"Dance3", "DanceArmsUp"},
        {"Dance4", "DanceTwist"},
        {"Dive", "Dive"},
        {"DrunkWalk", "DrunkWalk"},
        {"Fall", "Fall"},
        {"FatWomanLaying", "Sleep"},
        {"FatWomanRun", "Run"},
        {"FatWomanSit", "Sit"},
        {"FatWomenAnim", "Talk"},
        {"Fear", "Fear"},
        {"GunPose", "GunPose"},
        {"Hit", "HitReaction"},
        {"HitReaction", "HitReaction"},
        {"Idle", "Idle"},
        {"Kick", "Kick"},
        {"NormalDance", "DanceSway"},
        {"NormalIdle", "Idle"},
        {"NormalSleep", "Sleep"},
        {"NormalWalk", "Walk"},
        {"PrisonBreak", "Run"},
        {"Run", "Run"},
        {"RunTrigger", "Run"},
        {"Sad", "Sad"},
        {"ShakeOut", "ShakeOut"},
        {"Sit", "Sit"},
        {"SkinnyCharacterLaugh", "Laugh"},
        {"SkinnyDudeSmell", "Smell"},
        {"SkinnyGuyShower", "Shower"},
        {"Sleep", "Sleep"},
        {"TPose", "TPose"},
        {"ThiefDamage", "HitReaction"},
        {"ThiefJump", "Jump"},
        {"Walk", "Walk"},
        {"SleepWalk", "SleepWalk"},
        {"DrunkIdle", "DrunkIdle"},
        {"Toparlanma", "Toparlanma"},
        {"Pose", "Pose"},
        {"Hold", "Hold"},
        {"Throw", "Throw"},
        {"Eat", "Eat"},
        {"Wear", "Wear"},
        {"Dodge", "Dodge"},
        {"Climb", "Climb"},
    };
    // Each case ends in "Idle", which gives the next one a known start. For "Hit": one frame
    // brings "HitReaction", the second "Hit" has to be consumed there, and "Idle" then has to win.
    // Were the second "Hit" still pending, it could pull the animator out of "Idle" again. A
    // single frame per step also means that no transition may wait for a clip to finish.
    for (const TriggerCase& c : cases) {
        animator->setTrigger(c.trigger);
        frames(1);
        EXPECT_EQ(animator->currentState(), c.state) << c.trigger;
        // Fired again in the state it leads to, it is used up instead of lingering.
        animator->setTrigger(c.trigger);
        frames(1);
        animator->setTrigger("Idle");
        frames(1);
        EXPECT_EQ(animator->currentState(), "Idle") << c.trigger << " stayed latched";
    }
    // An unknown trigger is ignored: no error, and the state stays as it was.
    animator->setTrigger("NoSuchTrigger");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(CharacterPrefabTest, ControllerNamesTheFloatsAndClipsTheGameUses) {
    for (const auto& [name, value] : {std::pair<const char*, float>{"animSpeed", 0},
                                      {"animationSpeed", 1},
                                      {"animMultiplier", 1},
                                      {"aSpeed", 1}}) {
        const int i = animator->controller()->parameterIndex(name);
        // Has to stop the test on a negative index, which the cast to size_t below would turn into
        // a huge one.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(animator->controller()->parameters[size_t(i)].defaultValue, value) << name;
    }
    std::set<std::string> clips;
    for (const AnimatorState& s : animator->controller()->layers[0].states) {
        // A state without a clip ends the test here, before its clip is dereferenced.
        ASSERT_TRUE(s.clip) << s.name;
        clips.insert(s.clip->name);
        // Curve paths are looked up from the rig, so renaming or moving a bone leaves a curve with
        // nothing to move and shows up here.
        for (const AnimationCurve& c : s.clip->curves)
            EXPECT_TRUE(rig->find(c.path)) << s.clip->name << ": " << c.path;
    }
    // The clips an override controller replaces are found by these names.
    EXPECT_TRUE(clips.count("Toparlanma"));
    EXPECT_TRUE(clips.count("DrunkIdle"));
}

TEST_F(CharacterPrefabTest, BlendStateIsPosedByDistanceFromLyingToStanding) {
    animator->setTrigger("Blend");
    animator->setFloat("animSpeed", 0);
    frames(90);  // the ragdoll shown follows the animated pose within a second or so
    // Heights are taken relative to the character's root, so its place in the demo does not
    // matter. The gap between 0.5 here and 0.8 below keeps a half-raised pose from passing as
    // either.
    EXPECT_LT(ik->bone("Head")->position().y - root->position().y, 0.5f) << "lying";
    animator->setFloat("animSpeed", 1);
    frames(90);
    EXPECT_GT(ik->bone("Head")->position().y - root->position().y, 0.8f) << "standing";
}

}  // namespace
}  // namespace snoozle
