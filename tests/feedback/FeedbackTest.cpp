// The feedback service on its own: every vibration reaches the phone's haptics only while the
// player allows it, a named sound plays only with sound on, outlines follow the A/B switches,
// slow motion gives the full speed back, and a line's texture turns over at its own pace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/Feedback.hpp"
#include "feedback/CoderTessaly.hpp"
#include "feedback/FeedbackManager.hpp"
#include "feedback/LineController.hpp"
#include "feedback/OutlineManager.hpp"
#include "feedback/SlowmoToggler.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/haptics/RecordingHaptics.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle::test {
namespace {

// The root is shared by two readers: FeedbackScene hands it to the audio system, and the line test
// hands it to RenderAssets for the icon textures.
const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

// The A/B switches a test chooses, claimed before anything else in the scene asks.
class ChosenFlags : public Component, public AbTestPort {
    SNOOZLE_COMPONENT(ChosenFlags, Component)
  public:
    // A test creates this object before the outlined objects and the OutlineManager, so the port
    // is taken by the time they start. The test fills the flags after addComponent returns, so
    // they belong to the scene's set-up and not to the claim.
    void onCreate() override { Port<AbTestPort>::claim(*this, *this); }
};
SNOOZLE_REGISTER(ChosenFlags);

// A scene with the feedback system only; the store set as the test says.
struct FeedbackScene {
    Engine engine;
    // Shared with the global Haptics, so the test keeps its own handle and can read the recorded
    // events while the service writes them.
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();

    // The recorder and the asset root are in place before the scene loads, so whatever the service
    // does at its start already meets them. Objects made by more come before the FeedbackManager,
    // which therefore starts in a scene that already holds, say, the button of the moments test.
    // One frame then runs before the test gets the scene.
    explicit FeedbackScene(std::function<void(Scene&)> more = {}) {
        Haptics::setCurrent(haptics);
        AudioSystem::current().setAssetRoot(kAssets);
        engine.loadScene([&](Scene& s) {
            if (more) more(s);
            s.createObject("FeedbackSystem").addComponent<FeedbackManager>();
        });
        engine.frame(1.0 / 60);
    }
    // The current haptics outlive the fixture, so they are reset here or the next test would
    // record into this one's object. The body of a destructor runs before the members go, so the
    // engine is torn down with no recorder set.
    ~FeedbackScene() { Haptics::setCurrent(nullptr); }
};

TEST(FeedbackTest, EachPatternVibratesWithHapticsOnOrUnsetAndNoneWithItOff) {
    struct Pattern {
        std::function<void()> call;
        HapticEvent played;
    };
    // The lambdas below capture this variable by reference, not its value. It is null while the
    // table is built and gets a new value for each setting, because each setting has its own scene
    // and service; a call before that assignment would go through null.
    Feedback* f = nullptr;
    // Each row pairs a call with the one event it must record. For the continuous pattern the
    // event also carries the arguments, so 0.6, 0.3 and 0.4 must arrive unchanged and in that
    // order.
    const std::vector<Pattern> patterns = {
        {[&] { f->SoftVibration(); }, {HapticPattern::Soft}},
        {[&] { f->LightVibration(); }, {HapticPattern::Light}},
        {[&] { f->MediumVibration(); }, {HapticPattern::Medium}},
        {[&] { f->HeavyVibration(); }, {HapticPattern::Heavy}},
        {[&] { f->SelectionVibration(); }, {HapticPattern::Selection}},
        {[&] { f->WarningVibration(); }, {HapticPattern::Warning}},
        {[&] { f->FailureVibration(); }, {HapticPattern::Failure}},
        {[&] { f->ContinuousVibration(0.6f, 0.3f, 0.4f); },
         {HapticPattern::Continuous, 0.6f, 0.3f, 0.4f}},
    };
    struct Setting {
        const char* stored;  // nullptr: nothing stored
        bool vibrates;
    };
    // An unset key must behave like a stored 1, so a player who has not touched the setting still
    // feels vibrations.
    for (const Setting setting :
         {Setting{nullptr, true}, Setting{"1", true}, Setting{"0", false}}) {
        FeedbackScene fs;
        // The key is written after the scene's first frame. With 0 stored this late the calls must
        // still be silent, so a service that read the setting just once at its start would fail
        // here.
        if (setting.stored)
            fs.engine.store().setInt(StoredKeys::HapticOn, std::stoi(setting.stored));
        ASSERT_TRUE(Port<Feedback>::claimed());
        f = &Feedback::get();
        for (const Pattern& p : patterns) {
            // One recorder serves all eight calls, so it is emptied before each and the count
            // below belongs to this call alone.
            fs.haptics->clear();
            p.call();
            const std::string what = hapticPatternName(p.played.pattern) + " with HapticOn " +
                                     (setting.stored ? setting.stored : "unset");
            if (setting.vibrates) {
                // An assertion rather than an expectation: the next line reads element 0, which
                // must exist.
                ASSERT_EQ(fs.haptics->events().size(), 1u) << what;
                EXPECT_EQ(fs.haptics->events()[0], p.played) << what;
            } else {
                EXPECT_TRUE(fs.haptics->events().empty()) << what;
            }
        }
    }
}

// The moments no other code sounds: a win, a loss, a button press; and the store's pay-out
// through the port. Each is heard with sound on and none with it off.
TEST(FeedbackTest, TheGamesMomentsAreHeardWithSoundOnAndNotWithItOff) {
    // A moment is something that happens in the scene, together with the end of the path of the
    // one clip it should play.
    struct Moment {
        const char* name;
        std::function<void(Scene&)> happen;
        const char* clip;
    };
    const Moment moments[] = {
        {"win", [](Scene&) { EventManager::WinEvent(); }, "audio/win.wav"},
        {"loss", [](Scene&) { EventManager::LoseEvent(); }, "audio/lose.wav"},
        {"button", [](Scene& s) { s.findFirst<Button>(true)->click(); }, "audio/button.wav"},
        {"rebound button",
         [](Scene& s) {
             // Removing the listeners imitates code that rebinds a button to its own action. The
             // click must still sound, so the sound may not depend on a listener in that list. The
             // listeners stay removed for the rest of the scene, which is why the plain button
             // case comes first.
             Button& b = *s.findFirst<Button>(true);
             b.onClick().removeAllListeners();
             b.click();
         },
         "audio/button.wav"},
        {"pay-out", [](Scene&) { Feedback::get().PlayOneShot("coins"); }, "audio/coin.wav"},
    };
    for (const int soundOn : {1, 0}) {
        // The button is made through more, so it exists before the FeedbackManager does.
        FeedbackScene fs([](Scene& s) { s.createObject("Next").addComponent<Button>(); });
        fs.engine.store().setInt(StoredKeys::SoundOn, soundOn);
        for (const Moment& m : moments) {
            // Emptied for each moment, so exactly one play is expected below and a sound played
            // twice fails the test.
            AudioSystem::current().clearPlays();
            m.happen(fs.engine.scene());
            const auto& plays = AudioSystem::current().plays();
            if (!soundOn) {
                EXPECT_TRUE(plays.empty()) << m.name;
                continue;
            }
            ASSERT_EQ(plays.size(), 1u) << m.name;
            // Just the end of the path is compared, so the asset root in front of it does not
            // matter.
            EXPECT_TRUE(plays[0].clip.ends_with(m.clip)) << m.name << ": " << plays[0].clip;
            EXPECT_TRUE(plays[0].oneShot) << m.name;
        }
        AudioSystem::current().clearPlays();
        // An unknown name must be ignored quietly: no play is recorded and no exception leaves the
        // call, whether sound is on or off.
        Feedback::get().PlayOneShot("no such sound");
        EXPECT_TRUE(AudioSystem::current().plays().empty());
    }
}

// Every clip the feedback system names is a sound file of the build.
TEST(FeedbackTest, EveryNamedSoundIsAReadableClip) {
    FeedbackScene fs;
    auto* m = fs.engine.scene().findFirst<FeedbackManager>();
    for (const char* name :
         {"grab", "letGo", "hit", "throw", "win", "lose", "coins", "button", "whoosh"}) {
        // The names are plain strings, so a renamed entry shows up here as a null pointer and not
        // as a compile error.
        const AssetRef* clip = m->clipNamed(name);
        ASSERT_NE(clip, nullptr) << name;
        // Loading goes through the asset root that FeedbackScene set. A clip with zero frames
        // fails as well, so a file that is present but holds no sound is not enough.
        EXPECT_GT(AudioSystem::current().clip(clip->path)->frames(), 0) << name;
    }
}

TEST(FeedbackTest, OutlinesFollowTheSwitches) {
    struct Case {
        const char* name;
        ABTestFlags flags;
        bool pulseOnCharacter;
        bool orange, throwShown, pulses;
    };
    // Each set of flags turns on one switch and leaves the others at their defaults, so a changed
    // outline can be put down to that switch.
    ABTestFlags orange, grabFirst, pulse;
    orange.areOutlinesOrange = true;
    grabFirst.grabObjectsBeforCharacter = true;
    pulse.outlinePulsate = true;
    const Case cases[] = {
        {"no switch", {}, false, false, true, false},
        {"areOutlinesOrange", orange, false, true, true, false},
        {"grabObjectsBeforCharacter", grabFirst, false, false, false, false},
        {"outlinePulsate", pulse, false, false, true, true},
    };
    // Both outlines start white. The cases without the orange switch expect a colour different
    // from the manager's outlineColor, so this start value must stay different from it.
    const Vec4 plain{1, 1, 1, 1};
    for (const Case& c : cases) {
        Engine engine;
        engine.loadScene([&](Scene& s) {
            s.createObject("ABTestSystem").addComponent<ChosenFlags>().flags = c.flags;
            s.createObject("Lamp").addComponent<Outline>().setColors(plain);
            GameObject& teddy = s.createObject("Teddy");
            teddy.setTag("ThrowObject");
            teddy.addComponent<Outline>().setColors(plain);
            s.createObject("FeedbackSystem").addComponent<OutlineManager>();
        });
        // The manager gets half a second at 60 frames a second to collect the outlines and apply
        // the switches before anything is read.
        engine.runFrames(30);
        Scene& s = engine.scene();
        auto* lamp = s.findObject("Lamp")->getComponent<Outline>();
        auto* teddy = s.findObject("Teddy")->getComponent<Outline>();
        auto* manager = s.findFirst<OutlineManager>();
        // The teddy counts twice: the level list holds the lamp and the teddy, while the throw
        // list holds just the object tagged ThrowObject.
        EXPECT_EQ(manager->levelOutlinables.size(), 2u) << c.name;
        EXPECT_EQ(manager->throwObjectOutlinables.size(), 1u) << c.name;
        // The lamp is checked by its front colour and the teddy by its back colour, so between
        // them both sides of an outline are covered.
        EXPECT_EQ(lamp->color == manager->outlineColor, c.orange) << c.name;
        EXPECT_EQ(teddy->backColor == manager->outlineColor, c.orange) << c.name;
        EXPECT_TRUE(lamp->enabled()) << c.name;
        EXPECT_EQ(teddy->enabled(), c.throwShown) << c.name;
        // Taken after the settling frames, so a width set once at the start does not pass for a
        // pulse. Without the pulse switch the width must be exactly the same ten frames later.
        const float before = lamp->width;
        engine.runFrames(10);
        EXPECT_EQ(lamp->width != before, c.pulses) << c.name;
        if (c.pulses) {
            EXPECT_TRUE(lamp->width >= 1 && lamp->width <= 6) << c.name;
        }
    }
}

TEST(FeedbackTest, SlowMotionRunsAtAQuarterAndGivesTheFullSpeedBack) {
    Engine engine;
    engine.loadScene([](Scene& s) { s.createObject("Slowmo").addComponent<SlowmoToggler>(); });
    engine.frame(1.0 / 60);
    auto* slowmo = engine.scene().findFirst<SlowmoToggler>();
    slowmo->Slowmo(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    slowmo->Slowmo(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // The scene is replaced while the effect still runs. The time scale is global and outlives the
    // scene, so the toggler has to give it back as it goes.
    slowmo->Slowmo(true);
    engine.loadScene([](Scene&) {});
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a scene left in slow motion";

    // The store paused the game during the effect: leaving does not unpause it.
    engine.loadScene([](Scene& s) { s.createObject("Slowmo").addComponent<SlowmoToggler>(); });
    engine.frame(1.0 / 60);
    engine.scene().findFirst<SlowmoToggler>()->Slowmo(true);
    // Something else now owns the time scale: it is 0 and no longer the 0.25 of the effect.
    // Restoring 1 without looking would unpause the game.
    Time::setTimeScale(0);
    engine.loadScene([](Scene&) {});
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The scale is static, so leaving it at 0 would freeze game time for the tests that follow.
    Time::setTimeScale(1);
}

TEST(FeedbackTest, ALineAtTenFramesASecondTurnsItsTexturesOverEveryTenthOfASecond) {
    Engine engine;
    RenderAssets::current().setRoot(kAssets);
    const std::vector<std::string> textures = {"sprites/icons/ad.png", "sprites/icons/arrow.png",
                                               "sprites/icons/bag.png", "sprites/icons/ball.png"};
    engine.loadScene([&](Scene& s) {
        GameObject& rope = s.createObject("Rope");
        rope.addComponent<LineRenderer>().points = {{0, 0, 0}, {1, 0, 0}};
        auto& line = rope.addComponent<LineController>();
        // The rate and the textures are set while the scene is built, before the controller sees
        // its first frame.
        line.fps = 10;
        line.textures = textures;
    });
    engine.frame(1.0 / 60);
    auto* line = engine.scene().findFirst<LineRenderer>();
    ASSERT_NE(line, nullptr);
    std::vector<std::string> shown;
    std::vector<double> changedAt;
    // Starts at one frame and not at zero, because a frame has already run above.
    double t = 1.0 / 60;
    for (int frame = 0; frame < 60; ++frame) {
        engine.frame(1.0 / 60);
        t += 1.0 / 60;
        auto tex = line->material() ? line->material()->mainTexture() : nullptr;
        const std::string name = tex ? tex->name() : "";
        // The first entry waits for a texture with a name; after that an entry is added when the
        // name differs from the last one. Name and time are pushed together, so both lists keep
        // the same length and index.
        if (shown.empty() ? !name.empty() : name != shown.back())
            shown.push_back(name), changedAt.push_back(t);
    }
    EXPECT_FLOAT_EQ(line->startWidth, 0.15f);
    // Sixty frames are one second, enough for about ten changes at 10 fps. Six are asked for, so
    // the four textures wrap round at least once.
    ASSERT_GE(shown.size(), 6u);
    // The first change shows the second texture: i = 0 gives index 1, and i = 3 gives 4 % 4 = 0,
    // the wrap back to the first.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(shown[i], textures[(i + 1) % 4]) << "change " << i;
    // A tenth of a second is six frames, but a change can fall only on a frame, so each interval
    // may be off by one frame.
    for (size_t i = 1; i < changedAt.size(); ++i)
        EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 0.1, 1.0 / 60 + 1e-6) << "change " << i;

    Time::setTimeScale(0);
    const std::string paused = shown.back();
    // Half a second of frames would bring about five changes at full speed; with the time scale at
    // 0 there must be none.
    engine.runFrames(30);
    EXPECT_EQ(line->material()->mainTexture()->name(), paused) << "game time stands still";
    Time::setTimeScale(1);
}

// A skin put on the sleeper deforms with its skeleton: it takes the body's bones and root.
TEST(FeedbackTest, ASkinMeshTakesTheBonesOfTheBodyItIsBoundTo) {
    Engine engine;
    engine.loadScene([](Scene& s) {
        GameObject& hips = s.createObject("Hips");
        GameObject& chest = s.createObject("Chest");
        auto& body = s.createObject("Body").addComponent<SkinnedMeshRenderer>();
        // Two bones and a root are given to the body alone. The skin starts with none, so whatever
        // it has after the frame came through targetSkin.
        body.bones = {&hips.transform(), &chest.transform()};
        body.rootBone = &hips.transform();
        GameObject& skin = s.createObject("Pyjamas");
        skin.addComponent<SkinnedMeshRenderer>();
        skin.addComponent<CoderTessaly>().targetSkin = &body;
    });
    engine.frame(1.0 / 60);
    Scene& s = engine.scene();
    auto* skin = s.findObject("Pyjamas")->getComponent<SkinnedMeshRenderer>();
    auto* body = s.findObject("Body")->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->bones.size(), 2u);
    // The pointers are compared, not the positions: the skin must follow the very same transforms,
    // since a copy of the bones would not move with the body.
    EXPECT_EQ(skin->bones[1].get(), body->bones[1].get());
    EXPECT_EQ(skin->rootBone.get(), body->rootBone.get());
}

}  // namespace
}  // namespace snoozle::test
