// Who may let the finger grab: each level action leaves canHold as the table says, and the flag
// names the file of its writer, so "why can't I grab?" is answered by the flag itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/path/PathTestScene.hpp"
#include "cinematics/CinematicHandOver.hpp"
#include "cinematics/CinematicTargets.hpp"
#include "core/EventManager.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/trace/EventTrace.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

// Runs each level action of a table on a freshly opened path scene, then reads back canHold and
// the source file recorded with its last write. The fixture owns the scene, finds its UI and walks
// the character, while addPoint places the interaction points that the walking cases run into. A
// separate test drives a bare Traced flag and counts the lines it leaves in the event trace.
void addPoint(Scene& s, const char* name, HumanInteractState state, float x) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(Vec3(x, 0, 0));
    go.addComponent<HumanInteractStates>().interactState = state;
}

// Members are public because the table's lambdas reach them through a plain CanHoldOwnersTest
// reference, which protected access would refuse even inside a derived test.
class CanHoldOwnersTest : public ::testing::Test {
  public:
    void SetUp() override { Log::setEnabled(false); }
    void TearDown() override { Log::setEnabled(true); }
    // Walks the character from d = -0.2 to d = to, one frame at a time.
    void walkTo(float to) {
        // Distance falls as the walk advances, so a target of -0.2 or more moves nothing. Reaching
        // -1.1 takes about 45 steps of 0.02, and the callers aim 0.1 past the points at x = -1 and
        // x = -2.
        for (float d = -0.2f; d > to; d -= 0.02f) {
            level.placeAt(d);
            level.seconds(PathTestScene::kDt);
        }
    }
    // Dereferences the search result unchecked, so the opened scene must already hold a UIManager.
    UIManager& ui() { return *level.engine.scene().findFirst<UIManager>(); }
    PathTestScene level;
};

TEST_F(CanHoldOwnersTest, EachActionLeavesCanHoldAsTheTableSaysAndNamesItsWriter) {
    struct Case {
        const char* action;
        std::function<void(CanHoldOwnersTest&)> act;
        bool canHold;
        const char* writer;
    };
    const Case cases[] = {
        {"lose", [](auto&) { EventManager::LoseEvent(); }, false, "UIManager.cpp"},
        {"hand-over",
         [](auto& t) {
             CinematicHandOver::HandOver(t.level.character(), t.level.controller(),
                                         CinematicTargets{});
         },
         true, "CinematicHandOver.cpp"},
        {"win pop-up", [](auto& t) { t.ui().OpenWinLevelPopUp(); }, false, "UIManager.cpp"},
        {"cuff", [](auto& t) { t.walkTo(-1.1f); }, false, "HumanInteractStates.cpp"},
        {"paper",
         [](auto& t) {
             t.level.controller().EvidencePaperBehavior(
                 t.level.engine.scene().createObject("Evidence"));
         },
         false, "PlayerController.cpp"},
        {"tap to continue", [](auto& t) { t.ui().TapToContinueLevel(); }, true, "UIManager.cpp"},
        {"stage end", [](auto& t) { t.walkTo(-2.1f); }, false, "HumanInteractStates.cpp"},
    };
    for (const Case& c : cases) {
        const std::string action = c.action;
        // Every case gets a UIManager, but a point is added only for the case that walks to it, so
        // no other case meets one.
        level.open(10, [&](Scene& s) {
            s.createObject("UI").addComponent<UIManager>();
            if (action == "cuff") addPoint(s, "Officer", HumanInteractState::Cuff, -1);
            if (action == "stage end") addPoint(s, "Door", HumanInteractState::SubLevelEnd, -2);
        });
        level.seconds(PathTestScene::kDt);
        PlayerController& pc = level.controller();
        pc.canHold = !c.canHold;  // the opposite first, so the action's own write shows
        c.act(*this);
        EXPECT_EQ(bool(pc.canHold), c.canHold) << c.action;
        // The recorded file name may carry a directory, so only its last part is compared.
        EXPECT_EQ(std::filesystem::path(pc.canHold.lastWriter().file_name()).filename(), c.writer)
            << c.action << " was last written at line " << pc.canHold.lastWriter().line();
    }
}

// Under --verbose each change is posted with its writer; an unchanged write and a quiet run
// post nothing.
TEST(TracedTest, ChangesArePostedWithTheirWriterOnlyWhenAsked) {
    Traced<bool> flag{"canHold"};
    const auto posted = [](const char* value, int line) {
        return EventTrace::count(std::string("canHold = ") + value +
                                 " by CanHoldOwnersTest.cpp:" + std::to_string(line));
    };
    // The counts below cover the whole trace, so earlier entries are dropped first.
    EventTrace::clear();
    flag = true;
    // Refers to the line directly above, so each of these constants must stay right below its
    // write.
    const int quiet = __LINE__ - 1;
    TracedWrites::setEnabled(true);
    flag = false;
    const int changed = __LINE__ - 1;
    // Writes the value already held: nothing is posted, yet this line still becomes the last
    // writer.
    flag = false;
    const int unchanged = __LINE__ - 1;
    // The switch is shared by all traced flags, so it goes off again before the checks.
    TracedWrites::setEnabled(false);
    EXPECT_EQ(posted("true", quiet), 0u) << "not asked for";
    EXPECT_EQ(posted("false", changed), 1u);
    EXPECT_EQ(posted("false", unchanged), 0u) << "no change";
    EXPECT_EQ(flag.lastWriter().line(), unsigned(unchanged));
    EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace snoozle
