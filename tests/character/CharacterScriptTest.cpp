// The character and the finger on small fixture scenes (tests/character/build), driven by
// automation scripts in process. The test's `probe NAME VALUE` command checks run-time state of
// the scene's touch control and character, which scene fields do not show, like an expect.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/FingerLimits.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/PhysicsPuppet.hpp"

namespace snoozle {

/// Counts the after-frames in which the touch control did not yet accept touches.
class ControlWatcher : public Component {
    SNOOZLE_COMPONENT(ControlWatcher, Component)
  public:
    int framesWithoutControl = 0;
    bool sawControl = false;
    void onAfterFrame() override {
        auto* pc = scene().findFirst<PlayerController>();
        if (!pc || sawControl) return;
        if (pc->canHold)
            sawControl = true;
        else
            ++framesWithoutControl;
    }
};
SNOOZLE_REGISTER(ControlWatcher);

namespace {

const std::string kBuild = std::string(SNOOZLE_TEST_DIR) + "/character/build";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/character/scripts/";

using Probe = std::function<double(Scene&)>;

PlayerController& controller(Scene& s) {
    return *s.findFirst<PlayerController>();
}
SnoozleCharacter& character(Scene& s) {
    return *s.findFirst<SnoozleCharacter>();
}
// The largest of f over the held puppet bodies.
double overBodies(Scene& s, const std::function<double(Rigidbody&)>& f) {
    double most = 0;
    for (const Ref<GameObject>& go : controller(s).puppetRigidBodies)
        if (go)
            if (auto* rb = go->getComponent<Rigidbody>()) most = std::max(most, f(*rb));
    return most;
}

// The held sword's rotation about z, in degrees (the control turns it about z only).
float swordTurn(Scene& s) {
    const Ref<GameObject>& sword = controller(s).swordObject;
    return sword ? math::eulerAngles(sword->transform().rotation()).z : 0.0f;
}

const std::map<std::string, Probe>& probes() {
    static const std::map<std::string, Probe> table = {
        {"canHold", [](Scene& s) { return double(controller(s).canHold); }},
        {"hasDetected", [](Scene& s) { return double(controller(s)._hasDetected); }},
        {"canPendulum", [](Scene& s) { return double(controller(s).canPendulum); }},
        {"followPath", [](Scene& s) { return double(character(s)._followPath); }},
        {"bodies", [](Scene& s) { return double(controller(s).puppetRigidBodies.size()); }},
        {"maskIndex", [](Scene& s) { return double(controller(s).maskIndex); }},
        {"evidenceIndex", [](Scene& s) { return double(controller(s).evidenceIndex); }},
        {"targetY", [](Scene& s) { return double(controller(s).ikTargetObject->position().y); }},
        {"effectorWeight",
         [](Scene& s) {
             const EffectorRef& e = controller(s)._ikEffector;
             return e ? double(e->positionWeight) : -1.0;
         }},
        {"mapping", [](Scene& s) { return double(character(s).puppet->mappingWeight); }},
        {"pathSpeedMultiplier", [](Scene& s) { return double(character(s).pathSpeedMultiplier); }},
        {"pullDistanceMultiplier",
         [](Scene& s) { return double(character(s)._pullDistanceMultiplier); }},
        {"pullDistance", [](Scene& s) { return double(character(s).pullDistance); }},
        {"rawAnimSpeed", [](Scene& s) { return double(character(s)._animSpeed); }},
        {"animSpeed", [](Scene& s) { return double(character(s)._anim->getFloat("animSpeed")); }},
        // The sword's turn about z, in degrees, and how far it is from -100 x the drag offset.
        {"swordTurn", [](Scene& s) { return double(swordTurn(s)); }},
        {"swordTurnError",
         [](Scene& s) {
             return std::abs(double(swordTurn(s) + 100 * controller(s).specifiedDistance));
         }},
        {"framesWithoutControl",
         [](Scene& s) { return double(s.findFirst<ControlWatcher>()->framesWithoutControl); }},
        // How far the measured pull is from the held handle's x less the x it is measured from.
        {"pullError",
         [](Scene& s) {
             const SnoozleCharacter& ch = character(s);
             const Vec3 held = controller(s).ikTarget->transform().position();
             return std::abs(double(ch.pullDistance - (held.x - ch.inputTarget->position().x)));
         }},
        {"speedY",
         [](Scene& s) {
             return overBodies(s, [](Rigidbody& rb) { return std::abs(rb.velocity().y); });
         }},
        // How far each held body's angular velocity is from the clamped linear one.
        {"spinError",
         [](Scene& s) {
             return overBodies(s, [](Rigidbody& rb) {
                 const Vec3 want = FingerLimits::limitedAngularVelocity(rb.velocity());
                 return double(glm::length(rb.angularVelocity() - want));
             });
         }},
    };
    return table;
}

// Names of the held handle and of the body part the pull is measured from.
const std::map<std::string, std::function<std::string(Scene&)>>& names() {
    static const std::map<std::string, std::function<std::string(Scene&)>> table = {
        {"grabbed",
         [](Scene& s) {
             const auto& t = controller(s).ikTarget;
             return t ? t->gameObject().name() : std::string("none");
         }},
        {"inputTarget", [](Scene& s) { return character(s).inputTarget->gameObject().name(); }},
        {"tool",
         [](Scene& s) {
             const auto& t = controller(s).swordObject;
             return t ? t->name() : std::string("none");
         }},
    };
    return table;
}

// `probe NAME VALUE` (numbers and true/false to 1e-3, or `probe NAME below|above V`) and
// `probe NAME is TEXT` for the named parts.
ScriptCheck probeCheck(const ScriptArgs& a) {
    if (a.size() == 3 && a[1].text == "is") {
        auto it = names().find(a[0].text);
        if (it == names().end()) throw ScriptError("no named probe " + a[0].text);
        const auto read = it->second;
        const std::string want = a[2].text, name = a[0].text;
        return [read, want, name](ScriptRun& run) {
            const std::string seen = read(run.engine().scene());
            return ScriptCheckResult{seen == want, name + " is " + want, seen};
        };
    }
    const bool below = a.size() == 3 && a[1].text == "below";
    const bool above = a.size() == 3 && a[1].text == "above";
    if (a.size() != 2 && !below && !above)
        throw ScriptError("usage: probe NAME [below|above] VALUE");
    auto it = probes().find(a[0].text);
    if (it == probes().end()) throw ScriptError("no probe " + a[0].text);
    const std::string word = a.back().text, name = a[0].text;
    const double want = word == "true" ? 1 : word == "false" ? 0 : std::stod(word);
    const Probe read = it->second;
    const std::string relation = below ? " below " : above ? " above " : " = ";
    return [read, want, below, above, name, relation, word](ScriptRun& run) {
        const double seen = read(run.engine().scene());
        const bool ok = below ? seen < want : above ? seen > want : std::abs(seen - want) <= 1e-3;
        return ScriptCheckResult{ok, name + relation + word, std::to_string(seen)};
    };
}

// The check as a command, so the engine's own condition list stays as it is.
ScriptAction probe(const ScriptArgs& a) {
    ScriptCheck check = probeCheck(a);
    return [check](ScriptRun& run) {
        const ScriptCheckResult r = check(run);
        if (!r.ok) throw ScriptError("expected " + r.expected + ", saw " + r.seen);
    };
}

struct ScriptResult {
    int code;
    std::string err;
};

// Plays one fixture scene with a script from tests/character/scripts.
ScriptResult play(int scene, const std::string& script) {
    ScriptCommands::add("probe", probe);
    LaunchOptions o;
    o.assetsDir = kBuild;
    o.script = kScripts + script;
    o.scene = scene;
    o.frames = 1200;
    const test::HeadlessPlay r = test::playHeadless(o, "character");
    return {r.code, r.err};
}

enum Fixture {
    kStanding = 0,
    kCinematic = 1,
    kFalling = 2,
    kSwing = 3,
    kMasks = 4,
    kSword = 5,
    kBlend = 6,
    kAgent = 7,
    kEvidence = 8
};

TEST(CharacterScriptTest, ScriptedBehaviours) {
    const struct {
        Fixture scene;
        const char* script;
    } kCases[] = {
        {kStanding, "control-after-one-frame.txt"},
        {kCinematic, "touch-without-control.txt"},
        {kStanding, "limb-layer-without-handle.txt"},
        {kStanding, "regrab-keeps-bodies-once.txt"},
        {kStanding, "pull-origin.txt"},
        {kStanding, "free-mode-limits.txt"},
        {kFalling, "falling-body-limited.txt"},
        {kSwing, "swing-after-one-second.txt"},
        {kSwing, "swing-waits-one-second.txt"},
        {kSwing, "swing-release-returns.txt"},
        {kMasks, "masks-in-order.txt"},
        {kSword, "sword-kept-after-lift.txt"},
        {kBlend, "improved-controls-and-blend.txt"},
        {kAgent, "agent-skips-the-frame-steps.txt"},
        {kEvidence, "limb-and-evidence-in-one-touch.txt"},
    };
    for (const auto& c : kCases) {
        const ScriptResult r = play(c.scene, c.script);
        EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err;
    }
}

// A failing probe fails the run: the scripts above can catch a fault.
TEST(CharacterScriptTest, WrongExpectationFails) {
    const ScriptResult r = play(kStanding, "wrong-expectation.txt");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("canHold = false"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace snoozle
