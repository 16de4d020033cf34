#pragma once
// The interaction fixture (tests/interaction/build/scenes/Props.json): the small character of
// the character tests with both hands, a head and an IK interaction system, plus one prop per
// interaction type, all parked at x = 100. After the first frame the touch control, the
// character and every interaction are switched off, so a test drives one interaction's physics
// step by hand with the limb and the grip exactly where it wants them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rig/InteractionSystem.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle::test {

class InteractionWorld {
  public:
    InteractionWorld() {
        const std::filesystem::path build =
            std::filesystem::path(SNOOZLE_TEST_DIR) / "interaction" / "build";
        engine.setSceneSource(std::make_unique<FileSceneSource>(build));
        engine.loadScene(0);
        engine.frame(1.0 / 60);
        EXPECT_EQ(engine.lastLoadError(), "");
        controller().setEnabled(false);
        character().setEnabled(false);
        for (SnoozleInteraction* si : engine.scene().findAll<SnoozleInteraction>())
            si->setEnabled(false);
    }

    Scene& scene() { return engine.scene(); }
    PlayerController& controller() { return *scene().findFirst<PlayerController>(); }
    SnoozleCharacter& character() { return *scene().findFirst<SnoozleCharacter>(); }
    FullBodyIK& ik() { return *scene().findFirst<FullBodyIK>(); }
    InteractionSystem& system() { return *scene().findFirst<InteractionSystem>(); }

    /// The interaction on the prop of that name.
    SnoozleInteraction& prop(const std::string& name) {
        GameObject* go = scene().findObject(name);
        EXPECT_TRUE(go) << name;
        return *go->getComponent<SnoozleInteraction>();
    }

    /// The limb handle of that name ("LeftHandTarget" ...).
    IK_Target& handle(const std::string& name) {
        return *scene().findObject(name)->getComponent<IK_Target>();
    }

    /// The player's finger holds the handle (or none: the finger is up).
    void hold(const std::string& handleName, EffectorId id, bool down = true) {
        PlayerController& pc = controller();
        pc.ikTarget = &handle(handleName);
        pc._ikEffector = ik().ref(id);
        pc._hasDetected = down;
    }

    /// Puts the limb at world x = 0 (so that every float distance is reachable) and the prop
    /// at distance d from it (x only), keeping heights and depths.
    static void placeAt(SnoozleInteraction& si, float d) {
        Transform& part = si.interactedPart->transform();
        const Vec3 at = part.position();
        part.setPosition({0, at.y, at.z});
        const float limb = part.position().x;
        Vec3 p = si.transform().position();
        p.x = limb + d;
        for (int i = 0; i < 8 && p.x - limb != d; ++i)
            p.x = std::nextafter(p.x, p.x - limb < d ? INFINITY : -INFINITY);
        si.transform().setPosition(p);
    }

    /// One physics step of the interaction with the prop at distance d.
    static void stepAt(SnoozleInteraction& si, float d) {
        placeAt(si, d);
        si.onPhysicsStep();
    }

    Engine engine;
};

}  // namespace snoozle::test
