/*
 * Plays the part of the window around the simulated services: a key asks for an ad, a prompt or
 * the banner, engine frames let it appear, and a mouse click closes it. A click travels from the
 * overlay's button rectangle through the pointer router to the services. Ad callbacks append lines
 * to one shared list, so a test can compare what happened and in which order. After a key, frames
 * must run before the panel is looked for, and the overlay has to be refreshed before a click.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/PointerRouter.hpp"
#include "app/ServiceSetup.hpp"
#include "app/WindowOverlay.hpp"
#include "app/WindowServiceKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle {
namespace {

// The handlers below are plain functions bound as template arguments and can capture nothing, so
// they share this list. It is static and survives from test to test.
std::vector<std::string>& seen() {
    static std::vector<std::string> events;
    return events;
}
void interstitialLoaded() {
    seen().push_back("interstitial loaded");
}
void interstitialDisplayed() {
    seen().push_back("interstitial displayed");
}
void interstitialHidden() {
    seen().push_back("interstitial hidden");
}
void rewardedDisplayed(std::string placement) {
    seen().push_back("rewarded displayed " + placement);
}
void rewardReceived(std::string placement) {
    seen().push_back("reward received " + placement);
}
void rewardedHidden(std::string placement) {
    seen().push_back("rewarded hidden " + placement);
}
void bannerLoaded() {
    seen().push_back("banner loaded");
}

// The services as the window drives them: its keys, its overlay and its pointer routing.
class WindowServiceKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drops the events that an earlier test left in the static list, before the handlers can
        // add new ones.
        seen().clear();
        AdMediation& ads = services.ads();
        ads.interstitialLoaded.add<&interstitialLoaded>();
        ads.interstitialDisplayed.add<&interstitialDisplayed>();
        ads.interstitialHidden.add<&interstitialHidden>();
        ads.rewardedDisplayed.add<&rewardedDisplayed>();
        ads.rewardReceived.add<&rewardReceived>();
        ads.rewardedHidden.add<&rewardedHidden>();
        ads.bannerLoaded.add<&bannerLoaded>();
    }
    /// Runs the window's stepped frames for a while.
    void run(double seconds) {
        // Seconds become whole frames at 60 per second: 0.1 gives 6 and 0.05 gives 3. Rounding
        // keeps a product just below a whole number from losing a frame.
        for (long i = std::lround(seconds * 60); i > 0; --i) {
            engine.frame(1.0 / 60);
            // Comes after each engine frame, since an interstitial asked for by key is waited for
            // across frames and is shown or given up from here.
            keys.afterFrame(services);
        }
    }
    /// Shows the services as the window does before a click.
    void show() {
        // The order matters: layout() uses the services handed over just before, and the router
        // needs the button rectangle that layout() produced.
        overlay.showServices(services.panel(), services.bannerShown());
        overlay.layout();
        router.setPanel(overlay.panelOpen(), overlay.enabledClose());
    }
    /// A mouse click where the close button is drawn; whether it closed the panel.
    bool clickClose() {
        show();
        // While the countdown runs there is no enabled button, so the click goes to where it will
        // be, the centre (270, 192) in a view of 540 x 960. That tests a real click on the
        // disabled button.
        const Vec2 at = overlay.enabledClose() ? overlay.enabledClose()->center() : Vec2(270, 192);
        router.press(at);
        // The services are told to close just when the router accepts the gesture; otherwise the
        // second call is not made.
        return router.release(at) && services.pressClose();
    }

    Engine engine;
    ServicesSystem& services = ServicesSystem::current();
    WindowServiceKeys keys;
    WindowOverlay overlay;
    std::shared_ptr<InputQueue> queue = std::make_shared<InputQueue>();
    PointerRouter router{queue};
};

struct PanelKey {
    const char* key;
    const char* title;
    double countdown;
    std::vector<std::string> events;  ///< what the game heard, once closed
};

void PrintTo(const PanelKey& k, std::ostream* os) {
    *os << k.key;
}

class WindowServiceKeysPanel : public WindowServiceKeysTest,
                               public ::testing::WithParamInterface<PanelKey> {};

TEST_P(WindowServiceKeysPanel, OpenAPanelThatTheMouseClosesOnceItHasCountedDown) {
    const PanelKey& k = GetParam();
    ASSERT_TRUE(keys.press(k.key, services));
    run(0.1);
    show();
    ASSERT_TRUE(overlay.panelOpen()) << "the panel is up within a few frames";
    EXPECT_EQ(overlay.panelTexts()[0], k.title);
    // The click comes after 6 frames, about 0.1 s, when even the shortest countdown of 1 s has not
    // ended.
    EXPECT_FALSE(clickClose()) << "the close button waits for the countdown";
    run(k.countdown);
    ASSERT_TRUE(clickClose());
    // Three more frames let the closing finish before the panel and the events are checked.
    run(0.05);
    EXPECT_EQ(services.panel(), nullptr);
    EXPECT_EQ(seen(), k.events);
    // Nothing in this test polls the queue, so a size of 0 means that no event was added at any
    // time.
    EXPECT_EQ(queue->size(), 0u) << "the game's pointer saw nothing of the clicks";
}

// The lower-case "f6" shows that key names match in any case. The reward arrives between displayed
// and hidden, and the prompt of F7 raises none of the ad events recorded here.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowServiceKeysPanel,
    ::testing::Values(PanelKey{"F5",
                               "Advertisement",
                               3,
                               {"interstitial loaded", "interstitial displayed",
                                "interstitial hidden"}},
                      PanelKey{"f6",
                               "Rewarded video",
                               5,
                               {"rewarded displayed Window_Key", "reward received Window_Key",
                                "rewarded hidden Window_Key"}},
                      PanelKey{"F7", "Enjoying the game?", 1, {}}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(WindowServiceKeysTest, F8TurnsTheBannerOnAndOff) {
    ASSERT_TRUE(keys.press("F8", services));
    // The banner has to load first, so switching it on takes a few frames. Switching it off below
    // works at once, without a frame between.
    run(0.05);
    EXPECT_TRUE(services.bannerShown());
    EXPECT_EQ(seen(), std::vector<std::string>{"banner loaded"});
    keys.press("F8", services);
    EXPECT_FALSE(services.bannerShown());
    keys.press("F8", services);
    run(0.05);
    EXPECT_TRUE(services.bannerShown());
}

TEST_F(WindowServiceKeysTest, AnInterstitialWithoutFillIsGivenUpAndOtherKeysAreNotTaken) {
    // Set before the key, so that the request finds no ad to load.
    ServiceSetup::applyAds(AdsMode::NoFill, services);
    keys.press("F5", services);
    EXPECT_TRUE(keys.waitingForInterstitial());
    // Dividing by 60 here and multiplying in run() cancel out, which makes exactly kLoadFrames
    // frames, the longest wait for an ad.
    run(double(WindowServiceKeys::kLoadFrames) / 60);
    EXPECT_FALSE(keys.waitingForInterstitial());
    EXPECT_EQ(services.panel(), nullptr);
    // Keys that are not taken return false, which leaves them for others: F3 and Escape belong to
    // the window loop, and "5" alone is not F5.
    for (const char* key : {"F3", "F9", "Escape", "5", ""})
        EXPECT_FALSE(keys.press(key, services)) << key;
}

}  // namespace
}  // namespace snoozle
