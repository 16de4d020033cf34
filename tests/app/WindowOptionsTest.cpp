/*
 * Checks the launch options from text to effect. The first test parses argument lists and looks at
 * the resulting fields, while the fixture applies options to the running services and watches what
 * the ads and the publisher then do. Service results show up after an engine frame, so the tests
 * request something, step one frame and then look.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.hpp"
#include "app/ServiceSetup.hpp"
#include "app/SnoozleProcess.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle {
namespace {

TEST(WindowOptionsTest, ReadsTheScreenshotRemoteConfigAndAdsOptions) {
    std::string error;
    auto o = CommandLine::parse(
        {"--screenshot", "out/last.png", "--remote-config", "remote.json", "--ads", "nofill"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "out/last.png");
    EXPECT_EQ(o->remoteConfig, "remote.json");
    EXPECT_EQ(o->ads, AdsMode::NoFill);
    EXPECT_FALSE(o->headless) << "without --headless the game asks for a window";
    auto d = CommandLine::parse({}, error);
    ASSERT_TRUE(d) << error;
    // An empty argument list is valid, and ads fill unless told otherwise.
    EXPECT_EQ(d->ads, AdsMode::Fill);
    EXPECT_EQ(d->screenshot, "");
    for (const auto& [name, mode] :
         {std::pair{"fill", AdsMode::Fill}, std::pair{"nofill", AdsMode::NoFill},
          std::pair{"failshow", AdsMode::FailShow}})
        EXPECT_EQ(CommandLine::adsMode(name), mode) << name;
    EXPECT_FALSE(CommandLine::adsMode("Fill")) << "names are exact";
}

class WindowOptionsServices : public ::testing::Test {
  protected:
    /// Whether a rewarded video shown now puts a panel up.
    bool rewardedShows() {
        // The panel is looked for after one frame, since a request is carried out by the engine's
        // step and not relied on at the call itself.
        services.ads().showRewarded("Shop_Money");
        engine.frame(1.0 / 60);
        return services.panel() != nullptr;
    }
    // Declared before services, because members are initialised in order and the engine has to
    // exist when current() is called.
    Engine engine;
    ServicesSystem& services = ServicesSystem::current();
};

TEST_F(WindowOptionsServices, FillModeShowsTheSimulatedPanels) {
    ServiceSetup::applyAds(AdsMode::Fill, services);
    EXPECT_TRUE(services.ads().rewardedAvailable());
    EXPECT_TRUE(rewardedShows());
}

TEST_F(WindowOptionsServices, NoFillModeHasNoVideos) {
    ServiceSetup::applyAds(AdsMode::NoFill, services);
    EXPECT_FALSE(services.ads().rewardedAvailable());
    EXPECT_FALSE(rewardedShows());
}

TEST_F(WindowOptionsServices, FailShowModeFillsButNeverDisplays) {
    ServiceSetup::applyAds(AdsMode::FailShow, services);
    // Availability is the same as in Fill mode, so the failure becomes visible just when a video
    // is shown.
    EXPECT_TRUE(services.ads().rewardedAvailable());
    EXPECT_FALSE(rewardedShows());
    EXPECT_FALSE(rewardedShows()) << "every show fails, not only the first";
}

TEST_F(WindowOptionsServices, RemoteConfigValuesReachThePublisherSdk) {
    const auto file = test::freshFolder("window-remote") / "remote.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the path is applied.
    std::ofstream(file) << R"({"InterstitialEvery": 3, "Greeting": "hi"})";
    LaunchOptions o;
    o.remoteConfig = file.string();
    EXPECT_EQ(ServiceSetup::apply(o, services), std::nullopt);
    // The values are read after initialise() and a frame. The integer's fallback is 0 while the
    // file says 3, so a value that never arrived cannot pass.
    services.publisher().initialise();
    engine.frame(1.0 / 60);
    EXPECT_EQ(services.publisher().remoteInt("InterstitialEvery", 0), 3);
    EXPECT_EQ(services.publisher().remoteString("Greeting", ""), "hi");
}

}  // namespace
}  // namespace snoozle
