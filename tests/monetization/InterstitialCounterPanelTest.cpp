// The "AD IN 3..." notice on the ads system, driven by the advertising manager's countdown
// events in a fixture level.
#include "monetization/AdsFixture.hpp"

#include "monetization/InterstitialCounterPanel.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle::test {
namespace {

// Raises the advertising manager's events by hand and reads back what the notice panel shows. A
// real scene is opened first, so the panel under test is the one wired into that scene. Time moves
// only through the fixture's frames, 60 to a second.
class InterstitialCounterPanelTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        open(5, 6);
        panel = engine.scene().findFirst<InterstitialCounterPanel>();
        ASSERT_TRUE(panel && panel->_container && panel->_counterTmp);
    }
    bool up() const { return panel->_container->activeSelf(); }
    std::string text() const { return panel->_counterTmp->text(); }
    InterstitialCounterPanel* panel = nullptr;
};

TEST_F(InterstitialCounterPanelTest, CountsTheWholeSecondsDownThenHides) {
    EXPECT_FALSE(up()) << "hidden until a countdown";
    manager().OnInterstitialReady.raise(3);
    EXPECT_TRUE(up());
    const char* expected[] = {"AD IN 3...", "AD IN 2...", "AD IN 1..."};
    // Each number is read half a second into its second, at frames 30, 90 and 150, so rounding at
    // a boundary cannot change it. The loop ends at frame 180, and one more frame passes the 3 s
    // mark.
    for (const char* shown : expected) {
        frames(30);
        EXPECT_EQ(text(), shown);
        frames(30);
    }
    frames(1);
    EXPECT_FALSE(up()) << "hidden after 3 s";
}

TEST_F(InterstitialCounterPanelTest, AZeroCountdownShowsNoNumber) {
    panel->_counterTmp->setText("");
    manager().OnInterstitialReady.raise(0);
    EXPECT_FALSE(up());
    EXPECT_EQ(text(), "");
}

TEST_F(InterstitialCounterPanelTest, StaysHiddenForLaterCountdownsUntilAnInterstitialClosed) {
    manager().OnInterstitialReady.raise(1);
    seconds(1.1);
    manager().OnInterstitialReady.raise(1);
    EXPECT_FALSE(up()) << "one notice per interstitial";
    manager().OnInterstitialShown.raise();
    manager().OnInterstitialReady.raise(1);
    EXPECT_TRUE(up());
}

TEST_F(InterstitialCounterPanelTest, TheCountStopsWhileTimeDoes) {
    manager().OnInterstitialReady.raise(3);
    frames(30);
    Time::setTimeScale(0);
    frames(300);
    EXPECT_EQ(text(), "AD IN 3...");
    EXPECT_TRUE(up());
    Time::setTimeScale(1);
    // Half a second ran before the stop, so 2.6 s more makes 3.1 s of running time.
    seconds(2.6);
    EXPECT_FALSE(up());
}

}  // namespace
}  // namespace snoozle::test
