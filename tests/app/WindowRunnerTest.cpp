/*
 * Starts the game as a separate program and checks its exit code, its output and the files it
 * leaves behind. A test picks the video and sound drivers through environment variables, which
 * must be set before the start because the program inherits them. It then runs a small build with
 * a fresh data folder and reads back a PNG or a raw sound file. Tests that need offscreen GL or a
 * window skip themselves where the machine has none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/SnoozleProcess.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/Picture.hpp"

namespace snoozle {
namespace {

const std::string kCameraBuild = std::string(SNOOZLE_TEST_DIR) + "/scenes/camera-ui";
// The scene of this build has no camera, which the test of the failing screenshot relies on.
const std::string kPlainBuild = std::string(SNOOZLE_TEST_DIR) + "/scenes/scripts/plain-build";

// Sets environment variables (nullptr unsets) for the programs a test starts; restores them.
class Environment {
  public:
    // Each old value is saved before it is replaced. A null value unsets the variable, which is
    // not the same as setting it to an empty text.
    Environment(std::map<std::string, const char*> values) {
        for (const auto& [name, value] : values) {
            const char* was = std::getenv(name.c_str());
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable is changed. nullopt records that the variable was not set at all.
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
            value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
        }
    }
    // Nested objects undo their changes in reverse order: a local one inside a test first brings
    // back the fixture's value, and the fixture then brings back the one from before the test.
    ~Environment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    // A copy would restore the same variables a second time, perhaps over a newer value.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Rows are stored from the top with four bytes per pixel, so y is turned round first. In a picture
// of 540 x 960, (200, 110) is row 849 and byte (849 * 540 + 200) * 4 = 1834640. The point must lie
// inside the picture, and the pointer is good only as long as the picture is.
const uint8_t* pixel(const Picture& p, int x, int yFromBottom) {
    const int y = p.height - 1 - yFromBottom;
    return &p.pixels[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
}

// Creates a context only to see whether that works and drops it at once; on failure the reason in
// why becomes the skip message.
bool offscreenGl(std::string& why) {
    return OffscreenContext::create(why) != nullptr;
}

// The camera's background (0.09, 0.11, 0.24) as 8-bit channels.
void expectBackground(const Picture& p) {
    // 0.09 * 255 is about 23, 0.11 * 255 about 28 and 0.24 * 255 about 61; the tolerance of 2
    // leaves room for rounding. The point near the lower left corner must stay clear of objects
    // and UI in the scenes checked this way.
    const uint8_t* c = pixel(p, 5, 5);
    EXPECT_NEAR(c[0], 23, 2);
    EXPECT_NEAR(c[1], 28, 2);
    EXPECT_NEAR(c[2], 61, 2);
}

TEST(WindowRunnerTest, HeadlessScreenshotOptionWritesTheLastFrame) {
    std::string why;
    if (!offscreenGl(why)) GTEST_SKIP() << "no offscreen GL here: " << why;
    const auto dir = test::freshFolder("window-headless-shot");
    const auto shot = dir / "out" / "last.png";
    std::filesystem::create_directories(shot.parent_path());
    const auto r = test::runSnoozle({"--headless", "--assets", kCameraBuild, "--frames", "3",
                                     "--data-dir", dir.string(), "--screenshot", shot.string()},
                                    dir);
    // Asserted so that a failed run stops here with its error text instead of going on to read a
    // picture that may not exist.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Picture p = Picture::readPng(shot);
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    expectBackground(p);
}

TEST(WindowRunnerTest, HeadlessScreenshotOfASceneWithoutACameraSaysWhy) {
    std::string why;
    if (!offscreenGl(why)) GTEST_SKIP() << "no offscreen GL here: " << why;
    const auto dir = test::freshFolder("window-headless-nocamera");
    const auto shot = (dir / "last.png").string();
    const auto r = test::runSnoozle({"--headless", "--assets", kPlainBuild, "--frames", "2",
                                     "--data-dir", dir.string(), "--screenshot", shot},
                                    dir);
    EXPECT_EQ(r.exitCode, 1);
    // Compared as a whole, so any further line of error output fails the test too.
    EXPECT_EQ(r.err,
              "--screenshot: " + shot + ": the scene has no camera to take a screenshot with\n");
}

// One way of having no window: the variables that bring it about and the words the program must
// answer with.
struct Fallback {
    const char* name;
    std::map<std::string, const char*> env;
    // Searched for as a part of the output, so a reason that varies between machines may follow
    // it.
    std::string message;
};

// googletest finds this function by the type of its argument and prints the case's name instead of
// its raw bytes.
void PrintTo(const Fallback& f, std::ostream* os) {
    *os << f.name;
}

class WindowRunnerFallback : public ::testing::TestWithParam<Fallback> {};

TEST_P(WindowRunnerFallback, WithoutAWindowThePlainGameSaysSoAndRunsHeadless) {
    Environment env(GetParam().env);
    const auto dir = test::freshFolder("window-fallback");
    // --headless is left out on purpose: the program has to try for a window first and fall back
    // by itself.
    const auto r = test::runSnoozle(
        {"--assets", kPlainBuild, "--frames", "2", "--data-dir", dir.string()}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; running headless\n"), std::string::npos) << r.err;
}

// The first case also unsets SDL_VIDEODRIVER, since a driver named there could provide a window
// without any display. The lambda makes the names part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowRunnerFallback,
    ::testing::Values(
        Fallback{"NoDisplay",
                 {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}},
                 "snoozle: no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
        Fallback{"VideoThatWillNotStart",
                 {{"SDL_VIDEODRIVER", "no-such-driver"}},
                 "snoozle: no display (SDL video would not start): "}),
    [](const auto& info) { return std::string(info.param.name); });

// The real window on SDL's offscreen video driver (EGL, no display server).
class WindowRunnerOffscreen : public ::testing::Test {
  protected:
    // Adds the build and data folder to the arguments and runs the program. It can only note that
    // a skip is due, because GTEST_SKIP returns from the function it stands in; each test
    // therefore checks skip right after the run.
    test::ProcessResult run(std::vector<std::string> args,
                            const std::string& build = kCameraBuild) {
        args.insert(args.end(), {"--assets", build, "--data-dir", dir.string()});
        auto r = test::runSnoozle(args, dir);
        // Falling back to headless is no failure and can still exit with 0, so the error text is
        // what tells the two apart.
        if (r.err.find("running headless") != std::string::npos)
            skip = "no window on SDL's offscreen driver here: " + r.err;
        return r;
    }
    // Set while the fixture is built, before any run. A test that wants another sound driver puts
    // a second Environment on top.
    Environment env{{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}};
    std::filesystem::path dir = test::freshFolder("window-offscreen");
    // Stays empty unless a run fell back to headless.
    std::string skip;
};

TEST_F(WindowRunnerOffscreen, DrawsTheSceneAndTheUiAndSavesTheLastFrame) {
    const auto shot = dir / "window.png";
    const auto r = run({"--frames", "5", "--screenshot", shot.string(), "--verbose"});
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Window: OpenGL "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" window: 5 frames, "), std::string::npos) << r.out;
    const Picture p = Picture::readPng(shot);
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    expectBackground(p);
    // The End button: 400 x 160 units of a 1080 x 1920 canvas, 200 units above the bottom.
    const uint8_t* button = pixel(p, 200, 110);
    // The picture is half the canvas in each direction, so the button covers 200 x 80 pixels and
    // the point (200, 110) stands for 400 across and 220 up. The background has about 23 red and
    // 61 blue, so values over 240 cannot come from it.
    EXPECT_GT(button[0], 240);
    EXPECT_GT(button[2], 240) << "the UI is drawn over the scene";
}

// A build of one scene whose speaker loops a clip from the start; returns its folder.
std::filesystem::path speakerBuild(const std::filesystem::path& dir) {
    const auto build = dir / "speaker-build";
    std::filesystem::create_directories(build / "scenes");
    std::filesystem::create_directories(build / "audio");
    // The scene checks the clip in the build; the sound system reads the game's own copy.
    std::filesystem::copy_file(std::string(SNOOZLE_TEST_DIR) + "/../assets/audio/snore.wav",
                               build / "audio" / "snore.wav");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the program starts. The same holds for the scene below.
    std::ofstream(build / "build.json") << R"({"scenes": ["scenes/Speaker.json"]})";
    std::ofstream(build / "scenes" / "Speaker.json") << R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "audio/snore.wav",
                                           "loop": true, "playOnAwake": true}]}]})";
    return build;
}

// The loudest sample of a file of 32-bit floats.
float loudest(const std::filesystem::path& raw) {
    // Reads one float at a time in the machine's own byte order. A missing or empty file gives 0,
    // and an incomplete sample at the end is ignored because its read fails.
    std::ifstream in(raw, std::ios::binary);
    float sample = 0, peak = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST_F(WindowRunnerOffscreen, SoundPlaysOnTheAudioDevice) {
    const auto raw = dir / "device.raw";
    // SDL's disk driver stands in for the sound card: what the device is fed lands in a file.
    Environment audio{{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.c_str()}}};
    const auto r = run({"--frames", "30", "--verbose"}, speakerBuild(dir).string());
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("; sound: SDL disk (48000 Hz)\n"), std::string::npos) << r.out;
    // The program has ended by now, so the file is complete. Pure silence would peak at 0.
    EXPECT_GT(loudest(raw), 0.05f) << "the clip reached the device";
}

TEST_F(WindowRunnerOffscreen, WithoutASoundDeviceTheGamePlaysOnSilently) {
    Environment audio{{{"SDL_AUDIODRIVER", "no-such-driver"}}};
    // The same build and arguments as in the sound test, so the driver is the only thing that
    // differs.
    const auto r = run({"--frames", "30", "--verbose"}, speakerBuild(dir).string());
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("; sound: silent ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Audio: no SDL"), std::string::npos) << "the log says why: " << r.out;
}

TEST_F(WindowRunnerOffscreen, AScriptRunsInTheWindowAndItsScreenshotsComeFromIt) {
    const auto script = dir / "shots.txt";
    const auto shot = dir / "pressed.png";
    // Frames pass before the press and again before the screenshot, so the scene is running and
    // the press has had time to act. The program checks the expect line itself, so the test learns
    // of it through the exit code.
    std::ofstream(script) << "frames 3\npress End\nframes 2\nscreenshot " << shot.string()
                          << "\nexpect field Canvas/EndButton/Label Text.text \"Good night\"\n";
    const auto r = run({"--script", script.string()});
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Picture p = Picture::readPng(shot);
    EXPECT_EQ(p.width, 540);
    expectBackground(p);
}

TEST_F(WindowRunnerOffscreen, AFirstSceneThatWillNotLoadFailsTheRun) {
    const auto r =
        run({"--frames", "3"}, std::string(SNOOZLE_TEST_DIR) + "/scenes/scripts/broken-build");
    if (!skip.empty()) GTEST_SKIP() << skip;
    // Unlike a missing window or sound device, a first scene that does not load ends the run with
    // 1.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("snoozle: Scene 0 failed to load: "), std::string::npos) << r.err;
}

// The desktop's own display (X11 or Wayland), when the machine has one; CI has none.
TEST(WindowRunnerDisplay, OpensOnTheDesktopAndDrawsTheGame) {
    // One of the two is enough to try. A display that is named may still refuse a window, which is
    // why the output is checked again after the run.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display here (DISPLAY and WAYLAND_DISPLAY are not set)";
    // With the driver unset, SDL chooses one for the desktop; the offscreen fixture would force
    // its own, so this test does without it.
    Environment env{{{"SDL_VIDEODRIVER", nullptr}, {"SDL_AUDIODRIVER", "dummy"}}};
    const auto dir = test::freshFolder("window-display");
    const auto shot = dir / "display.png";
    const auto r = test::runSnoozle({"--assets", kCameraBuild, "--data-dir", dir.string(),
                                     "--frames", "5", "--screenshot", shot.string(), "--verbose"},
                                    dir);
    if (r.err.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no window on this display: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Window: OpenGL "), std::string::npos) << r.out;
    const Picture p = Picture::readPng(shot);
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    expectBackground(p);
}

struct BadShader {
    const char* name;
    const char* file;      ///< under shaders/
    const char* contents;  ///< nullptr: the file is missing
    // Part of the expected error text; the path of the file is checked separately.
    const char* reason;
};

void PrintTo(const BadShader& b, std::ostream* os) {
    *os << b.name;
}

// The parameters are mixed in through WithParamInterface because the fixture already derives from
// Test, and TestWithParam would bring in a second Test base.
class WindowRunnerShaders : public WindowRunnerOffscreen,
                            public ::testing::WithParamInterface<BadShader> {};

// The build the run plays brings its own shaders and fonts here, so those are the ones read.
TEST_P(WindowRunnerShaders, AreNamedWithTheReasonAndTheRunEndsCleanly) {
    const BadShader& b = GetParam();
    const auto assets = dir / "assets";
    const std::filesystem::path game = std::string(SNOOZLE_TEST_DIR) + "/../assets";
    // The damage is done to a copy in the test's folder, so the game's own shaders stay as they
    // are.
    std::filesystem::copy(kCameraBuild, assets, std::filesystem::copy_options::recursive);
    for (const char* folder : {"shaders", "fonts"})
        std::filesystem::copy(game / folder, assets / folder,
                              std::filesystem::copy_options::recursive);
    const auto file = assets / "shaders" / b.file;
    // Opening the stream empties the copied file, so the contents replace it whole; null removes
    // it instead.
    if (b.contents)
        std::ofstream(file) << b.contents;
    else
        std::filesystem::remove(file);
    const auto r = run({"--frames", "3"}, assets.string());
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(b.reason), std::string::npos) << r.err;
}

// One case fails when the file is read and the other when it is compiled, each with a different
// shader.
INSTANTIATE_TEST_SUITE_P(Window, WindowRunnerShaders,
                         ::testing::Values(BadShader{"Missing", "ui.frag", nullptr, "cannot"},
                                           BadShader{"Broken", "lit.frag",
                                                     "#version 330 core\nthis is no shader\n",
                                                     "compile"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snoozle
