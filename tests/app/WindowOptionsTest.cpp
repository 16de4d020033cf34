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
    EXPECT_EQ(d->ads, AdsMode::Fill);
    EXPECT_EQ(d->screenshot, "");
    for (const auto& [name, mode] :
         {std::pair{"fill", AdsMode::Fill}, std::pair{"nofill", AdsMode::NoFill},
          std::pair{"failshow", AdsMode::FailShow}})
        EXPECT_EQ(CommandLine::adsMode(name), mode) << name;
    EXPECT_FALSE(CommandLine::adsMode("Fill")) << "names are exact";
}

struct BadOption {
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const BadOption& b, std::ostream* os) {
    for (const auto& a : b.args)
        *os << "'" << a << "' ";
}

class WindowOptionsBad : public ::testing::TestWithParam<BadOption> {};

// The real program, so that the exit status and the message are what users get.
TEST_P(WindowOptionsBad, ExitWithTwoNamingTheOptionAndValue) {
    const auto dir = test::freshFolder("window-options");
    std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", dir.string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto r = test::runSnoozle(args, dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowOptionsBad,
    ::testing::Values(BadOption{{"--ads", "sometimes"},
                                "--ads: 'sometimes' is not an ads mode (fill, nofill or failshow)"},
                      BadOption{{"--ads"}, "--ads needs a value"},
                      BadOption{{"--screenshot", ""}, "--screenshot: '' is an empty file name"},
                      BadOption{{"--screenshot", "--verbose"}, "--screenshot needs a value"},
                      BadOption{{"--remote-config", "/no/such/remote.json"},
                                "--remote-config: /no/such/remote.json: cannot open"},
                      BadOption{{"--remote-config", SNOOZLE_TEST_DIR "/app/WindowOptionsTest.cpp"},
                                "WindowOptionsTest.cpp: not valid JSON"}));

class WindowOptionsServices : public ::testing::Test {
  protected:
    /// Whether a rewarded video shown now puts a panel up.
    bool rewardedShows() {
        services.ads().showRewarded("Shop_Money");
        engine.frame(1.0 / 60);
        return services.panel() != nullptr;
    }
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
    EXPECT_TRUE(services.ads().rewardedAvailable());
    EXPECT_FALSE(rewardedShows());
    EXPECT_FALSE(rewardedShows()) << "every show fails, not only the first";
}

TEST_F(WindowOptionsServices, RemoteConfigValuesReachThePublisherSdk) {
    const auto file = test::freshFolder("window-remote") / "remote.json";
    std::ofstream(file) << R"({"InterstitialEvery": 3, "Greeting": "hi"})";
    LaunchOptions o;
    o.remoteConfig = file.string();
    EXPECT_EQ(ServiceSetup::apply(o, services), std::nullopt);
    services.publisher().initialise();
    engine.frame(1.0 / 60);
    EXPECT_EQ(services.publisher().remoteInt("InterstitialEvery", 0), 3);
    EXPECT_EQ(services.publisher().remoteString("Greeting", ""), "hi");
}

}  // namespace
}  // namespace snoozle
