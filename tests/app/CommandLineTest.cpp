/*
 * Checks the command line from two sides. Good arguments go straight to CommandLine::parse and the
 * resulting options are read back; bad ones go to the real program, which must exit with status 2,
 * print nothing to standard output and name the option at fault on standard error.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto o = CommandLine::parse(
        {"--headless",   "--scene",  "3",      "--level",   "7",          "--frames", "90",
         "--frame-time", "0.02",     "--seed", "42",        "--data-dir", "d",        "--script",
         "s.txt",        "--record", "r.txt",  "--verbose", "--assets",   "a"},
        error);
    // Stops the test here on failure, since the lines below read through o.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->verbose);
    EXPECT_EQ(o->scene, 3);
    EXPECT_EQ(o->level, 7);
    EXPECT_EQ(o->frames, 90);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.02);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_EQ(o->assetsDir, "a");
    // The run length in seconds needs a parse of its own, because giving it together with --frames
    // is an error. This shorter list also shows the defaults: a frame time of 1/60 s and no scene
    // chosen.
    auto d = CommandLine::parse({"--seconds", "2.5", "--check-scenes"}, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->seconds, 2.5);
    EXPECT_TRUE(d->checkScenes);
    EXPECT_DOUBLE_EQ(d->frameTime, 1.0 / 60);
    EXPECT_FALSE(d->scene);
}

// Arguments that must be refused, and a part of the message to look for.
struct BadArgs {
    std::vector<std::string> args;
    std::string message;
};

// Quotes each argument so that an empty one is still visible in a failing row's name.
void PrintTo(const BadArgs& b, std::ostream* os) {
    for (const auto& a : b.args)
        *os << "'" << a << "' ";
}

class BadCommandLine : public ::testing::TestWithParam<BadArgs> {};

// The real program, so that the exit status and the printed message are what users get.
TEST_P(BadCommandLine, ExitsWithTwoNamingTheOptionAndValue) {
    const auto dir = test::freshFolder("cli");
    std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
    // The row's arguments go last, so a lone "--script" really has nothing after it. The empty
    // --data-dir row repeats an option already given and must still be refused for its value.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto r = test::runSnoozle(args, dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Several rows sit at a limit: seed 4294967296 is one more than 32 unsigned bits hold, and 3000 s
// at 0.000001 s per frame makes 3 billion frames, above 2147483647. Level 2147483647 is refused
// although it fits an int. "12x" shows that a number must fill the whole word, and "--script
// --verbose" that a following option is not taken as a value. The remote-config row uses this
// source file as its malformed JSON, so its first line must not be valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        BadArgs{{"--frames", "ten"}, "--frames: 'ten' is not a frame count"},
        BadArgs{{"--frames", "-1"}, "--frames: '-1' is not a frame count"},
        BadArgs{{"--frames", "12x"}, "--frames: '12x' is not a frame count"},
        BadArgs{{"--seconds", "soon"}, "--seconds: 'soon' is not a number of seconds"},
        BadArgs{{"--seconds", "-2"}, "--seconds: '-2' is not a number of seconds"},
        BadArgs{{"--frame-time", "0"}, "--frame-time: '0' is not a frame time"},
        BadArgs{{"--frame-time", "0.5"}, "--frame-time: '0.5' is not a frame time"},
        BadArgs{{"--frame-time", "nan"}, "--frame-time: 'nan' is not a frame time"},
        BadArgs{{"--seed", "-3"}, "--seed: '-3' is not a seed"},
        BadArgs{{"--seed", "4294967296"}, "--seed: '4294967296' is not a seed"},
        BadArgs{{"--scene", "first"}, "--scene: 'first' is not a build index"},
        BadArgs{{"--level", "-1"}, "--level: '-1' is not a level number"},
        BadArgs{{"--level", "0"}, "--level: '0' is not a level number (a whole number from 1"},
        BadArgs{{"--level", "2147483647"}, "--level: '2147483647' is not a level number"},
        BadArgs{{"--frame-time", "0.000001", "--seconds", "3000"},
                "--seconds: '3000' is more than 2147483647 frames at a frame time of 1e-06 s"},
        BadArgs{{"--scene", "999"}, "--scene: '999' is not a build index (the build has"},
        BadArgs{{"--data-dir", ""}, "--data-dir: '' is an empty folder name"},
        BadArgs{{"--script"}, "--script needs a value"},
        BadArgs{{"--script", "--verbose"}, "--script needs a value"},
        BadArgs{{"--script", "/no/such/script.txt"},
                "--script: '/no/such/script.txt' is not a readable file"},
        BadArgs{{"--frames", "3", "--seconds", "1"},
                "--frames and --seconds both set the run length"},
        BadArgs{{"--ads", "sometimes"},
                "--ads: 'sometimes' is not an ads mode (fill, nofill or failshow)"},
        BadArgs{{"--ads"}, "--ads needs a value"},
        BadArgs{{"--screenshot", ""}, "--screenshot: '' is an empty file name"},
        BadArgs{{"--screenshot", "--verbose"}, "--screenshot needs a value"},
        BadArgs{{"--remote-config", "/no/such/remote.json"},
                "--remote-config: /no/such/remote.json: cannot open"},
        BadArgs{{"--remote-config", SNOOZLE_TEST_DIR "/app/CommandLineTest.cpp"},
                "CommandLineTest.cpp: malformed JSON at line 1"},
        BadArgs{{"--fast"}, "unknown option '--fast'"}));

}  // namespace
}  // namespace snoozle
