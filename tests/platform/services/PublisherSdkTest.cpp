/*
 * Steps an engine frame by frame to check when a scripted publisher SDK delivers its callbacks and
 * what its remote values, level events and page calls give back. The fixture hands one SDK object
 * to the current ServicesSystem and keeps a pointer to it, so a test scripts it directly while
 * engine frames deliver what is pending. Broken config files are checked apart, on a
 * SimulatedPublisherSdk with no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ScriptedPublisherSdk.hpp"
#include "platform/services/ServiceError.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle::test {
namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// The process id in the folder name keeps test runs that overlap apart. The stream is a temporary,
// so the file is flushed and closed before the path is returned.
fs::path writeFile(const std::string& name, const std::string& text) {
    const fs::path dir =
        fs::temp_directory_path() / ("snoozle-remote-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / name) << text;
    return dir / name;
}

// A global, because the handler is bound as a template argument and cannot capture the fixture;
// SetUp sets it back to zero for each test.
int gReady = 0;
void onReady() {
    ++gReady;
}

class ServicesPublisherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gReady = 0;
        sdk = std::make_shared<ScriptedPublisherSdk>();
        // The engine is a member, so it is already built when SetUp asks for the current
        // ServicesSystem.
        ServicesSystem::current().setPublisher(sdk);
        sdk->ready.add<&onReady>();
    }
    // A test's sink may hold references to its own locals, so it must not outlast the test.
    void TearDown() override { Log::setSink({}); }
    Engine engine;
    std::shared_ptr<ScriptedPublisherSdk> sdk;
};

TEST_F(ServicesPublisherTest, EveryInitialiseRaisesReadyLaterNeverInside) {
    sdk->initialise();
    sdk->initialise();
    EXPECT_EQ(gReady, 0) << "not inside initialise";
    engine.frame(kFrame);
    EXPECT_EQ(gReady, 2) << "one ready per initialise";
    sdk->setReadyDelay(3);
    sdk->initialise();
    engine.runFrames(3, kFrame);
    EXPECT_EQ(gReady, 2);
    engine.frame(kFrame);
    EXPECT_EQ(gReady, 3) << "three frames of delay: the fourth frame";
    // A negative delay means ready is not raised: the counts end at 2 + 1 + 0 = 3 readies for 4
    // initialise calls.
    sdk->setReadyDelay(-1);
    sdk->initialise();
    engine.runFrames(50, kFrame);
    EXPECT_EQ(gReady, 3) << "a never-ready SDK";
    EXPECT_EQ(sdk->initialiseCount(), 4);
    EXPECT_EQ(sdk->readyCount(), 3);
}

TEST_F(ServicesPublisherTest, RemoteValuesComeFromTheFileAfterReadyWithDefaultsOtherwise) {
    const fs::path file = writeFile("remote.json",
                                    R"({"RewardedCoinMultiplier": 3, "FreeCoinStoreAmount": 250.0,
                                        "Speed": 1.5, "Greeting": "hi", "Half": 2.5})");
    std::string error;
    ASSERT_TRUE(ServicesSystem::current().loadRemoteConfig(file, error)) << error;
    // The file already says 3, but the caller's fallback of 2 wins because initialise has not been
    // called yet.
    EXPECT_EQ(sdk->remoteInt("RewardedCoinMultiplier", 2), 2) << "defaults until ready";
    sdk->initialise();
    engine.frame(kFrame);
    struct Read {
        const char* key;
        int fallback;
        int expected;
    };
    // A whole number written as 250.0 reads as the int 250, while 2.5 is not rounded and gives the
    // fallback 9. A missing key and a text value give the fallback too.
    for (const Read& r :
         {Read{"RewardedCoinMultiplier", 2, 3}, Read{"FreeCoinStoreAmount", 100, 250},
          Read{"NoTouchInterstitials", 0, 0}, Read{"Greeting", 7, 7}, Read{"Half", 9, 9}})
        EXPECT_EQ(sdk->remoteInt(r.key, r.fallback), r.expected) << r.key;
    EXPECT_FLOAT_EQ(sdk->remoteFloat("Speed", 1), 1.5f);
    // An integer in the file widens to float, but the number under Speed is not turned into text
    // below.
    EXPECT_FLOAT_EQ(sdk->remoteFloat("RewardedCoinMultiplier", 1), 3.0f);
    EXPECT_EQ(sdk->remoteString("Greeting", "-"), "hi");
    EXPECT_EQ(sdk->remoteString("Speed", "-"), "-");
}

struct BrokenFile {
    const char* name;
    const char* text;  // nullptr: the file does not exist
    const char* reason;
};

class ServicesRemoteConfigBroken : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(ServicesRemoteConfigBroken, TheErrorNamesTheFileAndTheOldValuesStay) {
    const BrokenFile& c = GetParam();
    // The missing case uses a name that no test here writes, so opening it fails.
    const fs::path file = c.text ? writeFile(std::string(c.name) + ".json", c.text)
                                 : fs::temp_directory_path() / "snoozle-no-such-remote.json";
    SimulatedPublisherSdk sdk;
    sdk.remoteConfig().set("Kept", 5);
    std::string error;
    EXPECT_FALSE(sdk.loadRemoteConfig(file, error));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(sdk.remoteConfig().getInt("Kept", 0), 5);
    // The same file through the throwing entry point, which must fail as well.
    EXPECT_THROW(RemoteConfig::fromFile(file), ServiceError);
}

// The column counts from 1: in the not_json text the second comma is the ninth character. The
// names become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Services, ServicesRemoteConfigBroken,
    ::testing::Values(BrokenFile{"missing", nullptr, "cannot open the remote config file"},
                      BrokenFile{"not_json", "{\"a\": 1,,}", "malformed JSON at line 1, column 9"},
                      BrokenFile{"empty", "", "malformed JSON at line 1, column 1"},
                      BrokenFile{"array", "[1, 2]", "must be a JSON object"},
                      BrokenFile{"nested", "{\"ab\": {\"x\": 1}}", "value of \"ab\""},
                      BrokenFile{"null_value", "{\"n\": null}", "value of \"n\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesPublisherTest, LevelEventsAreRecordedLoggedWhenAskedAndCompletionsRunLater) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    int completed = 0;
    // Sent before logging is switched on, so this event is recorded but not logged: four events in
    // the end, three lines.
    sdk->levelStarted(3);
    sdk->setLogEvents(true);
    sdk->levelCompleted(3, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    engine.frame(kFrame);
    EXPECT_EQ(completed, 1);
    sdk->holdCompletions(true);
    sdk->levelStarted(4);
    sdk->levelCompleted(4, [&] { ++completed; });
    engine.runFrames(5, kFrame);
    EXPECT_EQ(completed, 1) << "held back";
    // Releasing returns how many completions were held; the callback itself is expected after the
    // next frame.
    EXPECT_EQ(sdk->releaseCompletions(), 1);
    engine.frame(kFrame);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(sdk->levelEvents(),
              (std::vector<LevelEvent>{{false, 3}, {true, 3}, {false, 4}, {true, 4}}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Publisher: level 3 completed",
                                               "Publisher: level 4 started",
                                               "Publisher: level 4 completed"}));
}

TEST_F(ServicesPublisherTest, PrivacyPageAndCrossPromotion) {
    std::vector<std::string> opened;
    sdk->setPrivacyUrl("https://example.org/p");
    sdk->setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    sdk->openPrivacyPage();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/p"});
    EXPECT_EQ(sdk->privacyOpens(), 1);
    EXPECT_FALSE(sdk->crossPromoVisible());
    sdk->showCrossPromo();
    EXPECT_TRUE(sdk->crossPromoVisible());
    sdk->hideCrossPromo();
    // Hiding twice after one show must leave it hidden, so a repeated hide is harmless.
    sdk->hideCrossPromo();
    EXPECT_FALSE(sdk->crossPromoVisible());
}

}  // namespace
}  // namespace snoozle::test
