/*
 * Sends pointer gestures through the router and compares the events that reach the game's input
 * queue. The press decides who owns a gesture, the game, an open panel or nobody, and the moves
 * and the release that follow go to that owner even if the panel state changes meanwhile.
 * Positions are view pixels with the origin at the lower left, and may lie outside the view when
 * the mouse is over a bar. The router and the fixture share the queue, which taken() empties
 * between checks.
 */
#include <gtest/gtest.h>

#include "app/PointerRouter.hpp"

namespace snoozle {
namespace {

using Kind = InputEvent::Kind;

class WindowPointerTest : public ::testing::Test {
  protected:
    /// The events queued since the last call, as (kind, pixels) pairs.
    std::vector<std::pair<Kind, Vec2>> taken() {
        std::vector<InputEvent> events;
        // Polling drains the queue, so a second call without new input returns nothing. Tests use
        // that to check one phase at a time.
        queue->poll(events);
        std::vector<std::pair<Kind, Vec2>> out;
        for (const InputEvent& e : events)
            out.emplace_back(e.kind, e.pixels);
        return out;
    }
    std::shared_ptr<InputQueue> queue = std::make_shared<InputQueue>();
    PointerRouter router{queue};
};

TEST_F(WindowPointerTest, AGestureOnTheViewReachesTheGameClampedToTheView) {
    router.press({100, 200});
    router.move({300, 500});
    // x is raised from -40 to 0 and y lowered from 1200 to 960, the edges of the 540 x 960 view.
    router.move({-40, 1200});  // dragged off the view, over the bar
    EXPECT_EQ(router.owner(), PointerRouter::Owner::Game);
    // A release first queues a move to its clamped position and then the up event, whose own
    // pixels stay {0, 0}. The game has to take the end position from that move. The result is
    // false because no panel was closed.
    EXPECT_FALSE(router.release({-60, 1300}));
    const std::vector<std::pair<Kind, Vec2>> want = {{Kind::PointerDown, {100, 200}},
                                                     {Kind::PointerMove, {300, 500}},
                                                     {Kind::PointerMove, {0, 960}},
                                                     {Kind::PointerMove, {0, 960}},
                                                     {Kind::PointerUp, {0, 0}}};
    EXPECT_EQ(taken(), want);
    EXPECT_EQ(router.owner(), PointerRouter::Owner::None);
}

TEST_F(WindowPointerTest, APressOnABarIsNobodysAndHoverMovesStayOnTheView) {
    router.move({50, 60});
    // x = -10 is outside the view, so the press gets no owner. The later move to {20, 400} still
    // arrives, as a hover, while the release adds no up event.
    router.press({-10, 400});
    router.move({20, 400});
    router.release({20, 400});
    router.move({600, 400});  // off the view: not a position the game can have
    const std::vector<std::pair<Kind, Vec2>> want = {{Kind::PointerMove, {50, 60}},
                                                     {Kind::PointerMove, {20, 400}}};
    EXPECT_EQ(taken(), want);
}

struct PanelCase {
    const char* name;
    std::optional<UiRect> close;  ///< the enabled close button
    Vec2 press, release;
    bool closes;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPointerPanel : public WindowPointerTest,
                           public ::testing::WithParamInterface<PanelCase> {};

TEST_P(WindowPointerPanel, APanelTakesEveryPressAndOnlyItsEnabledButtonCloses) {
    const PanelCase& c = GetParam();
    // The panel has to be known before the press, because the owner is chosen at that moment.
    router.setPanel(true, c.close);
    router.press(c.press);
    EXPECT_EQ(router.owner(), PointerRouter::Owner::Panel);
    router.move(c.release);
    EXPECT_EQ(router.release(c.release), c.closes);
    EXPECT_TRUE(taken().empty()) << "the game sees nothing of a panel's gesture";
}

// Covers x from 140 to 400 and y from 150 to 234, which puts its centre at (270, 192), where the
// overlay draws the button in a view of 540 x 960.
const UiRect kClose{{140, 150}, {260, 84}};

// Closing takes a press and a release that both lie on an enabled button. They may be at different
// points of it, as with {150, 160} and {390, 230}, but one end off the button is enough to leave
// the panel open.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowPointerPanel,
    ::testing::Values(PanelCase{"on the button", kClose, {270, 190}, {270, 190}, true},
                      PanelCase{"moved on it", kClose, {150, 160}, {390, 230}, true},
                      PanelCase{"pressed off it", kClose, {20, 900}, {200, 200}, false},
                      PanelCase{"released off it", kClose, {270, 190}, {270, 600}, false},
                      PanelCase{
                          "still counting down", std::nullopt, {270, 190}, {270, 190}, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(WindowPointerTest, AGameGestureBegunBeforeAPanelEndsInTheGame) {
    router.press({10, 10});
    router.setPanel(true, kClose);
    // The release lies on the button, yet the game owns the gesture, so it gets its down, move and
    // up and the panel stays. Otherwise the game would be left with a pointer held down.
    EXPECT_FALSE(router.release({270, 190}));
    const auto events = taken();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back().first, Kind::PointerUp);
    // The button rectangle is passed although the panel is closed, to show that the first argument
    // decides.
    router.setPanel(false, kClose);
    router.press({270, 190});
    EXPECT_EQ(router.owner(), PointerRouter::Owner::Game) << "a closed panel's button is gone";
}

TEST_F(WindowPointerTest, ACancelledPressEndsWhereItLastWasAndClosesNothing) {
    router.press({100, 200});
    router.move({120, 260});
    // A cancel has no position of its own, so the last one, {120, 260}, is repeated as the closing
    // move before the up event.
    router.cancel();
    EXPECT_EQ(router.owner(), PointerRouter::Owner::None);
    const std::vector<std::pair<Kind, Vec2>> want = {{Kind::PointerDown, {100, 200}},
                                                     {Kind::PointerMove, {120, 260}},
                                                     {Kind::PointerMove, {120, 260}},
                                                     {Kind::PointerUp, {0, 0}}};
    EXPECT_EQ(taken(), want);
    router.cancel();
    EXPECT_TRUE(taken().empty()) << "nothing is pressed any more";

    router.setPanel(true, kClose);
    router.press({270, 190});
    // Cancelling a panel's press clears the owner, so the release below belongs to no gesture even
    // though it is on the button.
    router.cancel();
    EXPECT_EQ(router.owner(), PointerRouter::Owner::None);
    EXPECT_FALSE(router.release({270, 190})) << "the cancelled press cannot close the panel";
    EXPECT_TRUE(taken().empty());
}

}  // namespace
}  // namespace snoozle
