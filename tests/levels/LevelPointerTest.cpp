// Levels 1 and 2 of the game's build played by pointer alone, as a player would: the tap to
// start during the opening, the hand-over's handles, a grip a prop takes under a held finger.
//
// Script words added here, to look and not to play: `scale PATH S [WITHIN]` (the object's
// local scale, x, is S), `held NAME` (the touch control holds the limb handle of that name)
// and `played CLIP` (the clip was played since the run began); `readable S` runs S seconds and
// fails on the first frame where a line that is up (the people's balloon or the character's
// panel) is empty, runs out of its box, or has the HUD drawn over it; `settles S V W` runs S
// seconds and fails when a body of the character's ragdoll moves faster than V m/s or spins
// faster than W rad/s on any frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/Muscle.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UISystem.hpp"
#include "ui/HudStepAside.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/levels/scripts/pointer/";

float number(const std::string& word) {
    try {
        return std::stof(word);
    } catch (const std::exception&) {
        throw ScriptError("expected a number, got " + word);
    }
}

ScriptCheck scaleCheck(const ScriptArgs& a) {
    if (a.size() != 2 && a.size() != 3) throw ScriptError("usage: scale PATH S [WITHIN]");
    const std::string path = a[0].text;
    const float want = number(a[1].text), within = a.size() == 3 ? number(a[2].text) : 0.01f;
    return [=](ScriptRun& run) {
        std::string why;
        GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
        if (!go) throw ScriptError("scale: no object " + path + ": " + why);
        const float seen = go->transform().localScale().x;
        return ScriptCheckResult{std::abs(seen - want) <= within,
                                 "scale of " + path + " " + a[1].text, std::to_string(seen)};
    };
}

ScriptCheck heldCheck(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: held NAME");
    const std::string want = a[0].text;
    return [want](ScriptRun& run) {
        auto* pc = run.engine().scene().findFirst<PlayerController>();
        if (!pc) throw ScriptError("held: the scene has no touch control");
        const std::string seen =
            pc->_hasDetected && pc->ikTarget ? pc->ikTarget->gameObject().name() : "nothing";
        return ScriptCheckResult{seen == want, "holding " + want, seen};
    };
}

ScriptCheck playedCheck(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: played CLIP");
    const std::string want = a[0].text;
    return [want](ScriptRun&) {
        for (const AudioPlay& p : AudioSystem::current().plays())
            if (p.clip.ends_with(want)) return ScriptCheckResult{true, "played " + want, want};
        return ScriptCheckResult{false, "played " + want, "not played"};
    };
}

// A line on the screen: its root (the balloon or the panel) and its text.
struct Line {
    const char* what;
    Transform* root = nullptr;
    Text* text = nullptr;
};

bool under(const GameObject& object, const Transform& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t == &root) return true;
    return false;
}

struct Box {
    Vec2 lo{1e9f}, hi{-1e9f};
    void add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

// What is wrong with a line that is up this frame, or "" when it reads well. upFrames counts the
// frames it has been up; the HUD is given the time it takes to step aside.
std::string lineFault(const Line& line, const std::vector<UiDrawItem>& items, int& upFrames,
                      int fadeFrames) {
    if (!line.root || !line.root->gameObject().activeInHierarchy()) {
        upFrames = 0;
        return "";
    }
    Box box;
    size_t last = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].graphic && under(items[i].graphic->gameObject(), *line.root) &&
            items[i].color.w > 0.01f) {
            for (const Vec2& c : items[i].screenCorners)
                box.add(c);
            last = i + 1;
        }
    if (last == 0 || box.hi.x - box.lo.x < 2) {  // closed, or too small to read
        upFrames = 0;
        return "";
    }
    ++upFrames;
    std::string said = line.text ? line.text->text() : "";
    if (said.find_first_not_of(' ') == std::string::npos)
        return std::string(line.what) + " is empty";
    auto* rect = line.text->gameObject().getComponent<RectTransform>();
    const UiRect r = rect ? rect->rect() : UiRect{};
    for (const TextRun& run : line.text->runs())
        if (run.box.min.y < r.min.y - 0.5f || run.box.max().y > r.max().y + 0.5f ||
            run.box.min.x < r.min.x - 0.5f || run.box.max().x > r.max().x + 0.5f)
            return std::string(line.what) + " '" + said + "' runs out of its box";
    // Half-faded parts are stepping aside; anything more opaque drawn later covers the line.
    for (size_t i = last; upFrames > fadeFrames && i < items.size(); ++i) {
        const UiDrawItem& it = items[i];
        if (it.worldSpace || it.color.w <= 0.3f || !it.graphic) continue;
        if (under(it.graphic->gameObject(), *line.root)) continue;
        Box over;
        for (const Vec2& c : it.screenCorners)
            over.add(c);
        if (over.hi.x - over.lo.x < 1 || over.hi.y - over.lo.y < 1) continue;  // not drawn
        if (over.overlaps(box))
            return std::string(line.what) + " '" + said + "' is under " +
                   it.graphic->gameObject().name();
    }
    return "";
}

ScriptAction readable(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: readable S");
    const float seconds = number(a[0].text);
    return [seconds](ScriptRun& run) {
        int up[2] = {0, 0};
        const int fade = run.framesFor(HudStepAside::kFadeSeconds);
        for (int i = 0, n = run.framesFor(seconds); i < n; ++i) {
            run.frame();
            UIManager* ui = UIManager::instance.get();
            UISystem* uis = UISystem::current();
            if (!ui || !uis || !ui->gameCanvas) continue;
            Line balloon{"the balloon", ui->cinematicSpeechBaloon
                                            ? &ui->cinematicSpeechBaloon->transform()
                                            : nullptr};
            if (balloon.root && balloon.root->childOrNull(0))
                balloon.text = balloon.root->child(0).gameObject().getComponent<Text>();
            Line panel{"the character's line"};
            if (ui->snoozleCharacterCanvas)
                if ((panel.root = ui->snoozleCharacterCanvas->transform().childOrNull(0)))
                    if (Transform* t = panel.root->childOrNull(2))
                        panel.text = t->gameObject().getComponent<Text>();
            const std::vector<UiDrawItem>& items = uis->drawList();
            const Line lines[2] = {balloon, panel};
            for (int k = 0; k < 2; ++k)
                if (std::string fault = lineFault(lines[k], items, up[k], fade); !fault.empty())
                    throw ScriptError(fault + " (" + std::to_string(i + 1) + " frames on)");
        }
    };
}

ScriptAction settles(const ScriptArgs& a) {
    if (a.size() != 3) throw ScriptError("usage: settles S V W");
    const float seconds = number(a[0].text), maxSpeed = number(a[1].text),
                maxSpin = number(a[2].text);
    return [=](ScriptRun& run) {
        float speed = 0, spin = 0;
        std::string fastest, spinning;
        for (int i = 0, n = run.framesFor(seconds); i < n; ++i) {
            run.frame();
            auto* puppet = run.engine().scene().findFirst<PhysicsPuppet>();
            if (!puppet) throw ScriptError("settles: the scene has no ragdoll");
            for (const Muscle& m : puppet->muscles()) {
                if (!m.body) continue;
                const float v = glm::length(m.body->velocity());
                if (v > speed) fastest = m.name + " at frame " + std::to_string(i + 1);
                speed = std::max(speed, v);
                const float w = glm::length(m.body->angularVelocity());
                if (w > spin) spinning = m.name;
                spin = std::max(spin, w);
            }
        }
        std::printf("settles: peak speed %.2f m/s (%s), peak spin %.1f rad/s (%s)\n", speed,
                    fastest.c_str(), spin, spinning.c_str());
        if (speed > maxSpeed || spin > maxSpin)
            throw ScriptError("the ragdoll moved at " + std::to_string(speed) + " m/s (" + fastest +
                              ") and spun at " + std::to_string(spin) + " rad/s");
    };
}

struct Case {
    const char* script;
    int scene;
    int level;
};

void expectPlays(const Case& c) {
    ScriptRegistration words;
    words.condition("scale", scaleCheck)
        .condition("held", heldCheck)
        .condition("played", playedCheck)
        .command("readable", readable)
        .command("settles", settles);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + c.script;
    o.scene = c.scene;
    o.level = c.level;
    o.frames = 3000;
    const test::HeadlessPlay r = test::playHeadless(o, "level-pointer");
    EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err << r.out;
}

// A tap on "TAP TO START" after the opening has begun (as every player taps) gives no control
// while the opening plays: a drag at 6 s moves nothing and the limb markers stay hidden until
// the hand-over shows them.
TEST(LevelPointerTest, TheTapToStartGivesNoControlDuringTheOpening) {
    expectPlays({"tap-late-in-the-opening.txt", 2, 1});
}

// At the hand-over every limb is taken where it shows, the right hand and right foot too, whose
// handles lie behind the left ones along the press's ray.
TEST(LevelPointerTest, EachLimbIsTakenWhereItShows) {
    expectPlays({"take-each-limb.txt", 2, 1});
}

// The teddy takes the hand and throws itself at the camera while the finger stays down: the
// drop is shown (open hand, markers), heard and felt at once, and the sleeper does not slide
// back past the teddy.
TEST(LevelPointerTest, AGripTheTeddyDropsIsShownAndKeepsTheProgress) {
    expectPlays({"teddy-drops-the-grip.txt", 2, 1});
}

// A let-go at the hand-over blends the pull out: the dragged hand drops and the body settles
// into its pose without the ragdoll being thrown.
TEST(LevelPointerTest, AReleaseSettlesWithoutAJerk) {
    expectPlays({"release-settles.txt", 2, 1});
}

// Every line of the openings of levels 1 to 3 can be read whole: no balloon or panel shows
// empty, the text stays in its box and the HUD steps out of its way.
TEST(LevelPointerTest, TheOpeningsLinesCanBeReadWhole) {
    for (const Case& c : {Case{"opening-lines.txt", 2, 1}, Case{"opening-lines.txt", 3, 2},
                          Case{"opening-lines.txt", 46, 3}})
        expectPlays(c);
}

}  // namespace
}  // namespace snoozle
