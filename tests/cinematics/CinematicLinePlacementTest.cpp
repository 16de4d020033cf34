// Where the character's own line goes: over its head while it stands (above it and in front of
// it as the camera sees it), above its body while it lies (the head near the floor), so that
// the reply never shows at floor level or behind the head.
#include <gtest/gtest.h>

#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicTestScene.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

constexpr float kUpward = 1.9f;

Vec3 overHead(const Vec3& head, const Vec3& camera) {
    const Vec3 above = head + math::kUp * CinematicSpeech::kLineAboveHead;
    return above + glm::normalize(camera - above) * CinematicSpeech::kLineTowardsCamera;
}

struct PlacementCase {
    const char* name;
    Vec3 root;       ///< the character's position
    Vec3 headLocal;  ///< the head's place under the hips (at the root)
    float upward;    ///< the step's balonUpwardIndex
    bool atHead;     ///< the line at the head, else at root + up x upward
};

const PlacementCase kPlacements[] = {
    {"standing", {0, 0, 0}, {0, 1.2f, 0}, kUpward, true},
    {"standing with its head just at the bound", {0, 0, 0}, {0, 0.5f, 0}, kUpward, true},
    {"lying on the floor", {0, 0, 0}, {0.8f, 0.15f, 0}, kUpward, false},
    {"lying on a raised bed", {2, 0.6f, 1}, {0.8f, 0.2f, 0}, kUpward, false},
    {"lying, in a step that gives no height", {0, 0, 0}, {0.8f, 0.15f, 0}, 0, true},
};

TEST(CinematicLinePlacementTest, TheLineIsOverTheHeadWhileStandingAndAboveTheBodyWhileLying) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        CinematicTestScene level;
        level.open({.playCinematic = false}, nullptr);
        SnoozleCharacter& ch = level.character();
        ch.transform().setPosition(c.root);
        level.object("Head").transform().setLocalPosition(c.headLocal);
        CinematicSpeech(ch, level.cinematic()).moveToHead(c.upward);
        const Vec3 canvas = level.panel().parent()->position();
        const Vec3 want = c.atHead ? overHead(level.object("Head").transform().position(),
                                              level.object("Main Camera").transform().position())
                                   : c.root + math::kUp * c.upward;
        EXPECT_NEAR(glm::length(canvas - want), 0, 1e-4f);
    }
}

TEST(CinematicLinePlacementTest, ACharacterWithoutAHeadKeepsTheCanvasWhereItIs) {
    CinematicTestScene level;
    level.open({.playCinematic = false}, nullptr);
    SnoozleCharacter& ch = level.character();
    ch.characterHeadParent = nullptr;
    Transform& canvas = *level.panel().parent();
    canvas.setPosition({5, 5, 5});
    CinematicSpeech(ch, level.cinematic()).moveToHead(kUpward);
    EXPECT_EQ(canvas.position(), Vec3(5, 5, 5));
}

}  // namespace
}  // namespace snoozle
