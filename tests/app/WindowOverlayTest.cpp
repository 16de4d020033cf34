/*
 * Lays the overlay out without opening a window and checks the items, texts and close button it
 * produces. The overlay tests hand it input through its show calls, run layout(), and then read
 * the results, because those describe the last layout. What was shown earlier stays until another
 * call replaces it. The notice test also passes the text of a StoreNotice on to the overlay, and
 * the last test checks the frame averages on their own.
 */
#include <gtest/gtest.h>

#include "app/FrameMeter.hpp"
#include "app/StoreNotice.hpp"
#include "app/WindowOverlay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/services/ServicePanel.hpp"

namespace snoozle {
namespace {

// googletest builds a new fixture for each test, so no panel, shade or notice carries over. The
// engine is declared first, so it exists before the overlay and is destroyed after it.
class WindowOverlayTest : public ::testing::Test {
  protected:
    Engine engine;
    WindowOverlay overlay;
};

// The overlay is laid out again only when what it shows or the screen size changed.
TEST_F(WindowOverlayTest, LaysOutAgainOnlyWhenWhatItShowsChanges) {
    ServicePanel panel(ServicePanel::Kind::Interstitial, "Interstitial: Level", 3, "Level");
    // buildCount() keeps running across tests, so the count at this point is captured and later
    // calls give only the layouts made since.
    const auto layouts = [start = UiDrawList::buildCount()] {
        return UiDrawList::buildCount() - start;
    };
    // The first pass has to lay out; the other two pass in the same things and must not add to the
    // count.
    for (int frame = 0; frame < 3; ++frame) {
        overlay.showServices(&panel, false);
        overlay.showWindow(WindowOverlay::Shade::None, "");
        overlay.layout();
    }
    EXPECT_EQ(layouts(), 1u) << "three frames showing the same";
    // Kept for the last check: neither the countdown nor the screen size may change how many items
    // the panel has.
    const size_t items = overlay.serviceItems().size();
    // One second off the countdown of 3 leaves 2. The overlay gets the same pointer as before, so
    // it has to notice the change in what the panel holds, not in its address.
    panel.advance(1);
    overlay.showServices(&panel, false);
    overlay.layout();
    EXPECT_EQ(layouts(), 2u) << "the countdown moved on";
    EXPECT_EQ(overlay.panelTexts()[2], "2");
    overlay.showWindow(WindowOverlay::Shade::Paused, "");
    overlay.layout();
    EXPECT_EQ(layouts(), 3u);
    EXPECT_FALSE(overlay.windowItems().empty()) << "the shade";
    // Nothing is shown anew here, so layout() has to notice the new size by itself.
    InputSystem::current().setScreenSize({1080, 1920});
    overlay.layout();
    EXPECT_EQ(layouts(), 4u) << "a new screen size";
    EXPECT_EQ(overlay.serviceItems().size(), items);
}

TEST_F(WindowOverlayTest, APanelCountsDownBeforeItsCloseButtonCanBePressed) {
    ServicePanel panel(ServicePanel::Kind::Rewarded, "Rewarded video: Shop_Money", 5, "Shop_Money");
    overlay.showServices(&panel, false);
    overlay.layout();
    EXPECT_TRUE(overlay.panelOpen());
    // The order is title, detail, countdown, button label, which is why the tests read the
    // countdown at index 2.
    EXPECT_EQ(
        overlay.panelTexts(),
        (std::vector<std::string>{"Rewarded video", "Rewarded video: Shop_Money", "5", "Close"}));
    // The "Close" label is already among the texts, but the button's rectangle is withheld until
    // the countdown ends.
    EXPECT_FALSE(overlay.enabledClose()) << "the countdown is running";
    EXPECT_GE(overlay.serviceItems().size(), 5u) << "backdrop, three texts, button, label";
    EXPECT_TRUE(overlay.windowItems().empty());

    panel.advance(5);
    overlay.showServices(&panel, false);
    overlay.layout();
    // Asserted, not expected, because the next line dereferences the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(overlay.enabledClose());
    const UiRect close = *overlay.enabledClose();
    // 260 x 84 canvas units centred at a fifth of the height; one unit is a pixel at 540 x 960.
    EXPECT_NEAR(close.center().x, 270, 0.5);
    // 960 / 5 = 192, counted from the bottom edge, where y is 0.
    EXPECT_NEAR(close.center().y, 192, 0.5);
    EXPECT_NEAR(close.size.x, 260, 0.5);
    EXPECT_EQ(overlay.panelTexts()[2], "") << "no countdown once it is over";
}

TEST_F(WindowOverlayTest, TheCloseButtonScalesWithTheView) {
    InputSystem::current().setScreenSize({1080, 1920});
    // A countdown of 0 lets the button be pressed from the first layout on.
    ServicePanel panel(ServicePanel::Kind::Interstitial, "Interstitial", 0);
    overlay.showServices(&panel, true);
    overlay.layout();
    ASSERT_TRUE(overlay.enabledClose());
    // Twice 540 x 960 doubles the canvas unit, so 192 becomes 384 and the width of 260 becomes
    // 520.
    EXPECT_NEAR(overlay.enabledClose()->center().y, 384, 0.5);
    EXPECT_NEAR(overlay.enabledClose()->size.x, 520, 0.5);
}

TEST_F(WindowOverlayTest, BannerShadeAndStatsShowOnlyWhenAsked) {
    overlay.layout();
    EXPECT_TRUE(overlay.serviceItems().empty());
    EXPECT_TRUE(overlay.windowItems().empty());
    EXPECT_FALSE(overlay.panelOpen());
    EXPECT_FALSE(overlay.enabledClose());

    // A null panel means that none is open; the banner does not depend on one.
    overlay.showServices(nullptr, true);
    overlay.showWindow(WindowOverlay::Shade::Paused, "frame 16.7 ms");
    overlay.layout();
    EXPECT_EQ(overlay.serviceItems().size(), 2u) << "the banner strip and its label";
    EXPECT_EQ(overlay.windowItems().size(), 4u) << "shade, its label, stats box, stats text";
    // Corners 0 and 2 lie diagonally opposite, so their difference is the size of the strip.
    const UiRect banner = {
        overlay.serviceItems()[0].screenCorners[0],
        overlay.serviceItems()[0].screenCorners[2] - overlay.serviceItems()[0].screenCorners[0]};
    EXPECT_EQ(banner.min, Vec2(0, 0));
    EXPECT_NEAR(banner.size.x, 540, 0.5) << "the whole width, at the bottom";
}

TEST_F(WindowOverlayTest, TheShadeSaysHowToGoOn) {
    using Shade = WindowOverlay::Shade;
    // The braced list needs pairs of one type; std::pair turns the texts of different lengths into
    // const char* and so provides it.
    for (const auto& [shade, text] :
         {std::pair{Shade::None, ""}, std::pair{Shade::Paused, "Paused\nEsc to go on"},
          std::pair{Shade::Unfocused, "Paused\nClick to go on"}}) {
        overlay.showWindow(shade, "");
        overlay.layout();
        EXPECT_EQ(overlay.shadeText(), text);
        EXPECT_EQ(overlay.windowItems().size(), shade == Shade::None ? 0u : 2u);
    }
}

// A save problem shows for a few seconds along the bottom of the window, the latest first.
TEST_F(WindowOverlayTest, SaveProblemsShowAsANoticeForAWhile) {
    StoreNotice notice;
    std::vector<std::string> problems;
    EXPECT_EQ(notice.text(problems, 0), "");
    problems.push_back(
        "KeyValueStore: /x/prefs.db cannot be opened (disk I/O error); values are "
        "kept in memory for this run only");
    const std::string said =
        "Saving: /x/prefs.db cannot be opened (disk I/O error); values are "
        "kept in memory for this run only";
    // The problem is first seen at second 1, so its time runs from there and ends exactly at 1 +
    // kSeconds, which no longer counts as shown.
    EXPECT_EQ(notice.text(problems, 1), said);
    EXPECT_EQ(notice.text(problems, 1 + StoreNotice::kSeconds - 0.1), said);
    EXPECT_EQ(notice.text(problems, 1 + StoreNotice::kSeconds), "") << "shown for a while only";
    problems.push_back("KeyValueStore: cannot save to /x/prefs.db (database is locked)");
    EXPECT_EQ(notice.text(problems, 20), "Saving: cannot save to /x/prefs.db (database is locked)");

    overlay.showNotice(notice.text(problems, 21));
    overlay.layout();
    EXPECT_EQ(overlay.noticeText(), "Saving: cannot save to /x/prefs.db (database is locked)");
    EXPECT_EQ(overlay.windowItems().size(), 2u) << "the strip and its text";
    overlay.showNotice("");
    overlay.layout();
    EXPECT_EQ(overlay.noticeText(), "");
    EXPECT_TRUE(overlay.windowItems().empty());
}

TEST(WindowFrameMeterTest, AveragesTheLastFramesAndWritesTheSplit) {
    FrameMeter meter;
    EXPECT_EQ(meter.frameMs(), 0);
    // 40 slow frames are followed by 60 fast ones, so the averages below are exact only while the
    // window holds at most 60 frames.
    for (int i = 0; i < 100; ++i) {
        FrameStats s;
        s.logicMs = i < 40 ? 100 : 2;  // old frames fall out of the average
        s.physicsMs = 1;
        s.rigMs = 0.5;
        s.renderMs = 3;
        s.physicsSteps = 1;
        // add() takes seconds: 0.02 becomes the 20 ms expected below, and 1000 / 20 gives the 50
        // fps.
        meter.add(i < 40 ? 1.0 : 0.02, s);
    }
    EXPECT_EQ(meter.frames(), FrameMeter::kWindow);
    EXPECT_DOUBLE_EQ(meter.frameMs(), 20);
    EXPECT_DOUBLE_EQ(meter.average().logicMs, 2);
    const std::string text = meter.text({325, 40, 12, 3, 1});
    EXPECT_EQ(text,
              "frame 20.00 ms (50 fps)\n"
              "logic 2.00  physics 1.00 ms\n"
              "rig 0.50  render 3.00 ms\n"
              "objects 325  UI items 40\n"
              "draws: scene 12  UI 3\n"
              "physics steps 1");
}

}  // namespace
}  // namespace snoozle
