// The character's root trigger and limb handles sit inside its own ragdoll: in a real level at
// rest none of them may pair with it (they cost narrowphase and penetration work, and tell
// the character it touches itself).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/GameSetup.hpp"
#include "app/SnoozleProcess.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle {
namespace {

constexpr int kLevel1 = 2;  // build index

TEST(CharacterSelfContact, NoPairsWithItsOwnRagdollInALevelAtRest) {
    Log::setEnabled(false);
    Engine engine;
    LaunchOptions o;
    o.headless = true;
    o.scene = kLevel1;
    o.dataDir = test::freshFolder("snoozle-self-contact").string();
    std::ostringstream out, err;
    ASSERT_FALSE(
        GameSetup::prepare(o, engine, std::make_unique<FileSceneSource>(assetsFolder()), out, err))
        << err.str();
    ScriptRun run(engine, 1.0 / 60, out);
    SnoozleCharacter* character = nullptr;
    auto inControl = [&] {
        const auto* pc = engine.scene().findFirst<PlayerController>();
        character = engine.scene().findFirst<SnoozleCharacter>();
        return pc && character && pc->canHold && character->_followPath;
    };
    for (int i = 0; i < 60 * 60 && !inControl(); ++i)
        run.frame();
    ASSERT_TRUE(inControl()) << "the level never hands over control";
    for (int i = 0; i < 120; ++i)
        run.frame();
    const Transform& root = character->transform();
    int self = 0, withCharacter = 0;
    for (const auto& [a, b] : PhysicsSystem::get().world().contacts().touching()) {
        const bool ownA = a && a->transform().isChildOf(root);
        const bool ownB = b && b->transform().isChildOf(root);
        self += ownA && ownB;
        withCharacter += ownA != ownB;
    }
    Log::setEnabled(true);
    EXPECT_EQ(self, 0);
    // The character still meets the level: its feet stand on the floor.
    EXPECT_GT(withCharacter, 0);
}

}  // namespace
}  // namespace snoozle
