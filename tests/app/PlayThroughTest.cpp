// The real program on the game's build with a fresh data folder, played only as a player
// would: pointer presses, moves and lifts on the sleeper and taps on the canvas, no calls into
// the game. Each script says what it saw last, so a run that stops early cannot pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/app/scripts/";

struct PlayCase {
    const char* script;
    std::vector<std::string> extra;  ///< options beyond the build, data folder and script
    int frames;                      ///< the run's limit, a little above what the script takes
    const char* said;
};

test::ProcessResult play(const PlayCase& c) {
    return test::runGameScript(std::string("play-") + c.script, kScripts + c.script + ".txt",
                               c.frames, c.extra);
}

void expectPlays(const PlayCase& c) {
    const test::ProcessResult r = play(c);
    EXPECT_EQ(r.err, "") << c.script;
    EXPECT_EQ(r.exitCode, 0) << c.script << "\n" << r.out;
    EXPECT_EQ(r.out, c.said) << c.script;
}

// Boot, the opening, the lamp's hold and a tap that knocks it away, drags by the hand past the
// teddy and the table, the wardrobe let go by a press on the hand it keeps, the finish, the win
// screen and its continue button into level 2.
TEST(PlayThroughTest, FreshBootPlaysLevelOneToItsFinishThenOpensLevelTwo) {
    expectPlays({"boot-to-level-two",
                 {},
                 2900,
                 "won entry 01\nplayed level 1 to its finish, then level 2\n"});
}

// Level 2 from a fresh boot: the lamp, the door's stage end and its continue panel, then the
// key and the gate, whose opening wins the level; the win screen's continue opens level 3.
TEST(PlayThroughTest, LevelTwoPlaysThroughTheDoorToTheGateThenOpensLevelThree) {
    expectPlays({"level-two-to-the-gate",
                 {"--level", "2"},
                 2700,
                 "won entry 02\nplayed level 2 through the door to the gate, then level 3\n"});
}

// A tap knocks level 2's lamp over: it lies beside the walkway behind the sleeper, which walks
// on to the door.
TEST(PlayThroughTest, LevelTwosLampKnockedOverLiesOutOfTheWay) {
    expectPlays({"level-two-lamp-knocked-over",
                 {"--level", "2"},
                 2400,
                 "knocked the lamp of level 2 over and walked on to the door\n"});
}

// A restart before any loss keeps the level; a loss counts it as passed, so the next load of
// the loading scene opens the level after it.
TEST(PlayThroughTest, RestartKeepsTheLevelWhileALossMovesOn) {
    const PlayCase kCases[] = {
        {"restart-before-a-loss", {}, 1200, "restarted level 1\n"},
        {"lose-at-the-pool", {"--level", "3"}, 2400, "lost level 3 in the pool, then level 4\n"},
    };
    for (const PlayCase& c : kCases)
        expectPlays(c);
}

// A level with no design of its own plays the short path level the undesigned indices share:
// the lamp, the finish and the win, then the next level and its garden button; its opening can
// be skipped and the level restarted.
TEST(PlayThroughTest, AnUndesignedLevelPlaysToItsWinAndOnToTheNext) {
    const PlayCase kCases[] = {
        {"undesigned-level-to-its-win",
         {"--level", "6"},
         2400,
         "played undesigned level 6 to its win, then level 7 and the garden\n"},
        {"undesigned-level-skip-and-restart",
         {"--level", "6"},
         900,
         "skipped the opening of undesigned level 6 and restarted it\n"},
    };
    for (const PlayCase& c : kCases)
        expectPlays(c);
}

}  // namespace
}  // namespace snoozle
