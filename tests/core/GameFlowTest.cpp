/*
 * Checks the scene sequence, the level order, the game events and the milestone strip inside the
 * test process, on an engine stepped by hand at 60 frames a second. The fixture starts each test
 * with a code-built build of 61 scenes; tests that need other content replace the scene source or
 * load a builder directly. Most flows write a level to the store, call the current scene's manager
 * and then compare the scene index, order entry or strip. A requested scene change shows only
 * after a further frame. Managers and event slots are static, so a scene's handlers have to leave
 * with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>

#include "core/EventManager.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/SceneSystem.hpp"
#include "core/StoredKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// Both listener classes append their object's name and a ";" here, so the text records who was
// called and in which order. It outlives a single test, which is why SetUp clears it.
std::string gHeard;

// The entries, live or dead, of the nine game-event slots in declaration order.
using SlotSizes = std::array<size_t, 9>;
SlotSizes slotSizes() {
    using E = EventManager;
    // The order matters, since expected sizes are written by position: index 2 is OnWin and index
    // 5 is OnNextLevel.
    return {E::OnStart.size(), E::OnGame.size(),         E::OnWin.size(),
            E::OnLose.size(),  E::OnSubNextLevel.size(), E::OnNextLevel.size(),
            E::OnJail.size(),  E::OnEndLevel.size(),     E::ShootBall.size()};
}

// Subscribes to OnWin at start and removes itself when disabled, as the game's listeners do.
class WinListener : public Component {
    SNOOZLE_COMPONENT(WinListener, Component)
  public:
    void onStart() override { EventManager::OnWin.add<&WinListener::heard>(this); }
    // Has to name the same method and object as the add in onStart; otherwise the entry would stay
    // in the static slot after its scene is gone.
    void onDisable() override { EventManager::OnWin.remove<&WinListener::heard>(this); }
    void heard() { gHeard += name() + ";"; }
};

// Answers OnStart with its own name, so a raise shows the order of the handlers.
class StartListener : public Component {
    SNOOZLE_COMPONENT(StartListener, Component)
  public:
    // Unlike WinListener, this class does not subscribe itself. The test adds and removes it by
    // hand, which lets it choose the order and add one object twice.
    void heard() { gHeard += name() + ";"; }
};

SceneTypes typeOfScene(int index) {
    if (index == 0) return SceneTypes::Logo;
    if (index == 1) return SceneTypes::Loading;
    return index == SceneSystem::kGardenScene ? SceneTypes::Garden : SceneTypes::Game;
}

// A build of `count` scenes, each with its scene system, level order and a named marker.
std::unique_ptr<CodeSceneSource> makeBuild(int count) {
    auto build = std::make_unique<CodeSceneSource>();
    // A builder runs when its scene is loaded, after this loop has ended, so it captures i by
    // value; a reference would dangle.
    for (int i = 0; i < count; ++i)
        build->add("Scene" + std::to_string(i), [i](Scene& s) {
            // The listener reports this object's name, so a win raised in scene 2 is heard as
            // "Scene2;".
            GameObject& go = s.createObject("Scene" + std::to_string(i));
            go.addComponent<SceneSystem>().sceneTypes = typeOfScene(i);
            go.addComponent<LevelLayoutManager>();
            go.addComponent<WinListener>();
        });
    return build;
}

class GameFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gHeard.clear();
        // Logging is switched for the whole process, so TearDown turns it on again for the tests
        // that follow.
        Log::setEnabled(false);
        // 61 scenes give the indices 0 to 60, which takes in the garden as the last one.
        engine.setSceneSource(makeBuild(61));
    }
    void TearDown() override { Log::setEnabled(true); }
    // The frame after the load lets the new components start, and with that subscribe, before a
    // test looks at them.
    void open(int index) {
        engine.loadScene(index);
        engine.frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 1.9 s is 114 frames.
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    int scene() { return engine.scene().buildIndex(); }
    KeyValueStore& store() { return engine.store(); }
    Engine engine;
};

TEST_F(GameFlowTest, FreshBootGoesLogoLoadingThenSceneTwo) {
    // Stored as 1 beforehand, so that the 0 read below must have been written by the boot. The
    // default of -1 there tells a stored 0 from a missing key.
    store().setInt(StoredKeys::FromGardenScene, 1);
    open(0);
    EXPECT_EQ(store().getInt(StoredKeys::FromGardenScene, -1), 0);
    // Together the two waits bracket the logo's length: it is still up after 1.9 s and has gone by
    // 2.1 s.
    seconds(1.9);
    EXPECT_EQ(scene(), 0);
    seconds(0.2);
    EXPECT_EQ(scene(), 1);
    seconds(0.5);
    EXPECT_EQ(scene(), 2);
}

TEST_F(GameFlowTest, LevelFiveBootsIntoTheGardenWhoseLevelButtonOpensLevelFive) {
    store().setInt(StoredKeys::CurrentLevel, 5);
    open(1);
    seconds(0.6);
    EXPECT_EQ(scene(), SceneSystem::kGardenScene);
    EXPECT_EQ(store().getInt(StoredKeys::FromGardenScene), 1);
    // The stored level is still 5, the one that led to the garden, yet this call opens the level
    // itself and leaves the garden flag at 0.
    SceneSystem::instance->OpenCurrentLevel();
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene(), 5) << "level 5 plays entry 4 of the standard order";
    EXPECT_EQ(store().getInt(StoredKeys::FromGardenScene, -1), 0);
}

TEST_F(GameFlowTest, WinningLevelFourOpensTheGardenAndSelectedLevelsClamp) {
    store().setInt(StoredKeys::CurrentLevel, 4);
    open(4);
    // The next-level step: one level up, then the scene sequence.
    store().setInt(StoredKeys::CurrentLevel, 5);
    SceneSystem::instance->LoadNexLevel();
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene(), SceneSystem::kGardenScene);
    struct Case {
        int asked, stored, scene;
    };
    // A scene index is the order entry plus one. 0 is raised to level 1, entry 1, scene 2. 80 is
    // cut to 56, which wraps round the 54 entries to entry 2, scene 3. 5 is in range but leads to
    // the garden, scene 60.
    for (Case c : {Case{0, 1, 2}, Case{80, 56, 3}, Case{5, 5, 60}}) {
        SceneSystem::instance->GoToSelectedLevel(c.asked);
        engine.frame(1.0 / 60);
        EXPECT_EQ(store().getInt(StoredKeys::CurrentLevel), c.stored) << c.asked;
        EXPECT_EQ(scene(), c.scene) << c.asked;
    }
}

TEST_F(GameFlowTest, OrderEntriesForBothOrders) {
    open(2);
    LevelLayoutManager& layout = *LevelLayoutManager::instance;
    struct Case {
        bool alternative;
        int level, entry;
    };
    // Levels past the end of an order start it again: 55 - 54 = 1 in the standard order and 46 -
    // 45 = 1 in the alternative one. Levels 54 and 45 are the last entries before that.
    const Case cases[] = {{false, 1, 1}, {false, 3, 45}, {false, 54, 58}, {false, 55, 1},
                          {true, 46, 1}, {true, 45, 47}, {true, 3, 45}};
    for (const Case& c : cases) {
        layout._levelLayoutAlternative01 = c.alternative;
        store().setInt(StoredKeys::CurrentLevel, c.level);
        EXPECT_EQ(layout.CurrentLevelToLoad(), c.entry) << c.level << (c.alternative ? " alt" : "");
        EXPECT_EQ(layout.CurrentLevelToLoad(), c.entry) << "asking again changes nothing";
        // Checked after two calls: a list that was added to instead of refilled would hold twice
        // as many entries.
        EXPECT_EQ(layout._levelLayoutList.size(), c.alternative ? 45u : 54u);
    }
}

// Ten scenes end at index 9 and a scene index is the entry plus one, so 8 is the highest entry
// that can load. Level 3 asks for 45 and gets 8, while level 2 keeps its entry 2.
TEST_F(GameFlowTest, OrderEntriesAreClampedToASmallerBuild) {
    engine.setSceneSource(makeBuild(10));
    open(2);
    store().setInt(StoredKeys::CurrentLevel, 3);
    EXPECT_EQ(LevelLayoutManager::instance->CurrentLevelToLoad(), 8);
    store().setInt(StoredKeys::CurrentLevel, 2);
    EXPECT_EQ(LevelLayoutManager::instance->CurrentLevelToLoad(), 2);
}

TEST_F(GameFlowTest, EventsReachOnlyTheCurrentSceneAndRaiseWithoutListenersIsHarmless) {
    // No scene is open yet, so these two raises find no handler from this test's scenes.
    EventManager::StartEvent();
    EventManager::ShootBallEvent();
    // Each scene subscribes its scene system to OnNextLevel and its listener to OnWin. A dead
    // entry would not be heard (raises skip destroyed receivers), so the sizes are what show
    // that the old scene's handlers were removed.
    const SlotSizes oneScene{0, 0, 1, 0, 0, 1, 0, 0, 0};
    open(2);
    EXPECT_EQ(slotSizes(), oneScene);
    EventManager::WinEvent();
    EXPECT_EQ(gHeard, "Scene2;");
    open(3);
    EXPECT_EQ(slotSizes(), oneScene) << "the old scene's handlers were removed";
    gHeard.clear();
    EventManager::WinEvent();
    EXPECT_EQ(gHeard, "Scene3;") << "the old scene's handler went with it";
    open(2);
    EXPECT_EQ(slotSizes(), oneScene);
    // The handler called here is the one that scene 2's scene system subscribed; the load it asks
    // for takes effect in the frame below.
    EventManager::NextLevelEvent();
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene(), 1) << "OnNextLevel loads the loading scene";
}

TEST_F(GameFlowTest, HandlersRunInSubscriptionOrderAndRemoveDropsTheLastEqualEntry) {
    engine.setSceneSource(nullptr);
    // Filled in by the scene builder, and valid only as long as that scene stays loaded.
    StartListener* a = nullptr;
    StartListener* b = nullptr;
    engine.loadScene([&](Scene& s) {
        a = &s.createObject("A").addComponent<StartListener>();
        b = &s.createObject("B").addComponent<StartListener>();
    });
    engine.frame(1.0 / 60);
    EventManager::OnStart.add<&StartListener::heard>(a);
    EventManager::OnStart.add<&StartListener::heard>(b);
    EventManager::OnStart.add<&StartListener::heard>(a);
    EventManager::StartEvent();
    EXPECT_EQ(gHeard, "A;B;A;") << "a handler added twice runs twice";
    gHeard.clear();
    // The slot held A, B, A. Taking away the last A leaves A, B; taking away the first would leave
    // B, A and be heard as "B;A;".
    EventManager::OnStart.remove<&StartListener::heard>(a);
    EventManager::StartEvent();
    EXPECT_EQ(gHeard, "A;B;") << "remove takes the last equal entry away, not the first";
    // The slot is static and StartListener does not remove itself, so entries left here would
    // still be counted in later tests.
    EventManager::OnStart.remove<&StartListener::heard>(a);
    EventManager::OnStart.remove<&StartListener::heard>(b);
    gHeard.clear();
    EventManager::StartEvent();
    EXPECT_EQ(gHeard, "");
}

TEST_F(GameFlowTest, SecondManagerDoesNotTakeTheSlot) {
    engine.setSceneSource(nullptr);
    engine.loadScene([](Scene& s) {
        s.createObject("First").addComponent<SceneSystem>();
        s.createObject("Second").addComponent<SceneSystem>();
    });
    engine.frame(1.0 / 60);
    EXPECT_EQ(SceneSystem::instance->name(), "First");
}

// A game canvas whose child 2/10/0 is a milestone strip of four slots of five children.
void buildCanvas(Scene& s) {
    GameObject& canvas = s.createObject("GameCanvas");
    Transform* parent = &canvas.transform();
    // Each number is the child index to step into. The inner loop makes just enough children for
    // that index to exist, so the first round adds C0 to C2 and goes on under C2.
    for (int depth : {2, 10, 0}) {
        Transform* next = nullptr;
        for (int i = 0; i <= depth; ++i) {
            Transform& t = s.createObject("C" + std::to_string(i), parent).transform();
            if (i == depth) next = &t;
        }
        parent = next;
    }
    for (int slot = 0; slot < 4; ++slot) {
        Transform& t = s.createObject("Slot" + std::to_string(slot), parent).transform();
        for (int c = 0; c < 5; ++c)
            s.createObject("Part" + std::to_string(c), &t);
        // Children 0 to 2 are the markers for previous, current and coming; child 3 holds the icon
        // and child 4 the number.
        t.child(3).gameObject().addComponent<Image>();
        t.child(4).gameObject().addComponent<Text>();
    }
    auto& layout = s.createObject("Layout").addComponent<LevelLayoutManager>();
    layout._gameCanvas = Ref<GameObject>(canvas);
    // The record names an order entry, not a level. Level 3 plays entry 45 in both orders, so its
    // slot shows the icon.
    layout.specialLevelInformationList = {{45, "sprites/icons/camera.png"}};
}

// What one slot shows: "" when inactive, "icon:<sprite>" for a special level, else the number.
std::string shown(Transform& slot) {
    if (!slot.gameObject().activeSelf()) return "";
    // The icon is looked at first, so a slot with an active icon counts as special whatever its
    // number text holds.
    if (slot.child(3).gameObject().activeSelf())
        return "icon:" + slot.child(3).gameObject().getComponent<Image>()->sprite();
    return slot.child(4).gameObject().getComponent<Text>()->text();
}

std::vector<std::string> shownStrip(Transform& strip) {
    std::vector<std::string> out;
    for (int i = 0; i < strip.childCount(); ++i)
        out.push_back(shown(strip.child(i)));
    return out;
}

TEST_F(GameFlowTest, MilestoneStripShowsPreviousCurrentAndComingLevels) {
    std::vector<std::string> lines;
    // SetUp switched logging off, and this test reads the log lines.
    Log::setEnabled(true);
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    struct Case {
        int level;
        bool firstSlotActive;
        const char* log;
    };
    // The slots stand for the level before, the stored level and those after it. From level 1,
    // slot 3 is level 3 with entry 45, the special one; from 54, slot 1 is level 54 with entry 58;
    // from 55 it wraps to entry 1.
    for (Case c : {Case{1, false, "Milestone debug 3 level index 45 is special True"},
                   Case{54, true, "Milestone debug 1 level index 58 is special False"},
                   Case{55, true, "Milestone debug 1 level index 1 is special False"}}) {
        store().setInt(StoredKeys::CurrentLevel, c.level);
        lines.clear();
        engine.loadScene(buildCanvas);
        engine.frame(1.0 / 60);
        Transform& strip = *LevelLayoutManager::instance->_milestoneObejctParent;
        ASSERT_EQ(strip.childCount(), 4);
        EXPECT_EQ(strip.child(0).gameObject().activeSelf(), c.firstSlotActive) << c.level;
        // Slot 0 shows marker 0, slot 1 marker 1, and slots 2 and 3 both show marker 2.
        for (int i = 0; i < 4; ++i)
            for (int marker = 0; marker < 3; ++marker)
                EXPECT_EQ(strip.child(i).child(marker).gameObject().activeSelf(),
                          marker == std::min(i, 2));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.log), lines.end()) << c.level;
    }
    // The sink writes to the local lines, so it must not stay in place once they are gone.
    Log::setSink({});
}

TEST_F(GameFlowTest, MilestoneStripWritesNumbersAndIconsForBothOrders) {
    const std::string camera = "icon:sprites/icons/camera.png";
    struct Case {
        bool alternative;
        int level;
        std::vector<std::string> slots;
    };
    // The camera returns wherever a slot's level falls on position 3 of its order: 57 - 54 = 3 in
    // the standard order and 48 - 45 = 3 in the alternative one. The numbers shown keep counting
    // up and do not wrap.
    const Case cases[] = {
        {false, 1, {"", "1", "2", camera}},      {false, 54, {"53", "54", "55", "56"}},
        {false, 55, {"54", "55", "56", camera}}, {true, 1, {"", "1", "2", camera}},
        {true, 46, {"45", "46", "47", camera}},  {true, 54, {"53", "54", "55", "56"}},
    };
    engine.loadScene(buildCanvas);
    engine.frame(1.0 / 60);
    LevelLayoutManager& layout = *LevelLayoutManager::instance;
    for (const Case& c : cases) {
        store().setInt(StoredKeys::CurrentLevel, c.level);
        layout._levelLayoutAlternative01 = c.alternative;
        Transform& strip = *layout._milestoneObejctParent;
        // The setup for level 1 hides this slot, so it is turned on again to give each row the
        // same start.
        strip.child(0).gameObject().setActive(true);
        layout.SetupMilestoneUI();
        EXPECT_EQ(shownStrip(strip), c.slots) << c.level << (c.alternative ? " alt" : "");
    }
}

// A stored level outside 1..1000000 (a damaged or edited save) reads as the nearest level in
// that range, and moving on from it stores a level in range: no level arithmetic overflows.
TEST_F(GameFlowTest, StoredLevelsOutsideTheRangeReadAsTheNearestLevel) {
    engine.loadScene(buildCanvas);
    engine.frame(1.0 / 60);
    LevelLayoutManager& layout = *LevelLayoutManager::instance;
    Transform& strip = *layout._milestoneObejctParent;
    // Returns the order entry and the strip together, so one comparison with the in-range level
    // covers both.
    auto seen = [&](int level) {
        store().setInt(StoredKeys::CurrentLevel, level);
        strip.child(0).gameObject().setActive(true);
        layout.SetupMilestoneUI();
        return std::pair(layout.CurrentLevelToLoad(), shownStrip(strip));
    };
    struct Case {
        int stored, readAs, next;
    };
    const Case cases[] = {{INT_MIN, 1, 2},
                          {-7, 1, 2},
                          {0, 1, 2},
                          {INT_MAX, StoredKeys::CurrentLevelMax, StoredKeys::CurrentLevelMax},
                          {StoredKeys::CurrentLevelMax + 1, StoredKeys::CurrentLevelMax,
                           StoredKeys::CurrentLevelMax}};
    for (const Case& c : cases)
        EXPECT_EQ(seen(c.stored), seen(c.readAs)) << c.stored;
    // Skipping the reward in a level moves one level on from what was read.
    for (const Case& c : cases) {
        // The canvas scene has no SceneSystem, so a level scene is opened to provide one. This
        // unloads the canvas, and layout and strip must not be used from here on.
        open(4);
        store().setInt(StoredKeys::CurrentLevel, c.stored);
        SceneSystem::instance->SkiplEvelReward();
        EXPECT_EQ(store().getInt(StoredKeys::CurrentLevel), c.next) << c.stored;
    }
}

// The stand-in level of the game's own build: its strip has five slots, and the special
// records of the scene mark entries 45, 17 and 37.
TEST_F(GameFlowTest, GameLevelSceneStripForBothOrders) {
    engine.setSceneSource(
        std::make_unique<FileSceneSource>(std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets"));
    const std::string camera = "icon:sprites/icons/camera.png";
    const std::string note = "icon:sprites/icons/note.png";
    const std::string ball = "icon:sprites/icons/ball.png";
    struct Case {
        bool alternative;
        int level;
        std::vector<std::string> slots;
    };
    // In the alternative order of 45 entries, level 58 falls on position 58 - 45 = 13, so it shows
    // the same ball as level 13 in the row for level 12.
    const Case cases[] = {
        {false, 1, {"", "1", "2", camera, "4"}},       {false, 5, {"4", "5", note, "7", "8"}},
        {false, 55, {"54", "55", "56", camera, "58"}}, {true, 12, {"11", "12", ball, "14", "15"}},
        {true, 55, {"54", "55", "56", "57", ball}},
    };
    for (const Case& c : cases) {
        store().setInt(StoredKeys::CurrentLevel, c.level);
        open(2);
        ASSERT_EQ(engine.lastLoadError(), "");
        LevelLayoutManager& layout = *LevelLayoutManager::instance;
        // The scene has already filled its strip in the standard order while opening, so the strip
        // is set up again after the switch.
        if (c.alternative) {
            layout._levelLayoutAlternative01 = true;
            layout.SetupMilestoneUI();
        }
        EXPECT_EQ(shownStrip(*layout._milestoneObejctParent), c.slots)
            << c.level << (c.alternative ? " alt" : "");
    }
}

// The game's own levels and garden, each played a little and left for the next, then loaded
// again: every scene's handlers leave the slots with it, so the slots hold the same entries
// on every visit to a scene.
TEST_F(GameFlowTest, GameScenesLeaveNoHandlerInTheSlots) {
    engine.setSceneSource(
        std::make_unique<FileSceneSource>(std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets"));
    std::map<int, SlotSizes> firstVisit;
    // Scenes 2, 3, 46 and 4 come up twice, the second time after a different scene than the first,
    // so a handler left behind by a neighbour would change the sizes.
    for (int index : {2, 3, 46, 4, SceneSystem::kGardenScene, 2, 46, 3, 4, 47}) {
        open(index);
        ASSERT_EQ(engine.lastLoadError(), "") << index;
        seconds(0.5);
        ASSERT_EQ(scene(), index);
        // emplace stores the sizes only on the first visit to an index; later it leaves them alone
        // and returns the stored entry to compare with.
        const auto [first, fresh] = firstVisit.emplace(index, slotSizes());
        EXPECT_EQ(slotSizes(), first->second) << "scene " << index << " visited again";
        EXPECT_EQ(EventManager::OnNextLevel.size(), 1u) << "scene " << index;
    }
}

// These texts name saved values, so a changed separator, such as the colon or the space, would
// make existing saves unreadable under the new key.
TEST(StoredKeysTest, KeysWithAVariablePart) {
    EXPECT_EQ(StoredKeys::UnlockedSkin(0), "UnlockedSkin:0");
    EXPECT_EQ(StoredKeys::UnlockedSkin(12), "UnlockedSkin:12");
    EXPECT_EQ(StoredKeys::UnlockPercentage(12), "UnlockPercentage:12");
    EXPECT_STREQ(StoredKeys::EquippedSkin, "EquippedSkin:");
    EXPECT_EQ(StoredKeys::DecorKey(StoredKeys::DecorIndexFormat, Decor::BeachDecor2),
              "DecorIndexBeachDecor2");
    EXPECT_EQ(StoredKeys::DecorKey(StoredKeys::HammerIndexFormat, Decor::BeachDecor2),
              "HammerIndexBeachDecor2");
    EXPECT_EQ(StoredKeys::DecorKey(StoredKeys::FillAmountFormat, Decor::Decor1),
              "FillAmountDecor1");
    EXPECT_EQ(StoredKeys::UnlockedEnvironment(EnvironmentType::Garden),
              "UnlockedEnvironment Garden");
}

}  // namespace
}  // namespace snoozle
