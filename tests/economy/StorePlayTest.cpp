// The real program on the game's build, played as a new player would: the store opened in
// level 1 after the tap to start, a skin unlocked with a video, another bought with coins,
// and the next level, after a restart on the same saves, shows the skin bought.
#include <gtest/gtest.h>

#include <string>

#include "app/SnoozleProcess.hpp"

namespace snoozle::test {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/economy/scripts/";

ProcessResult playIn(const std::filesystem::path& dir, const std::string& script, int scene) {
    return runSnoozle({"--headless", "--assets", std::string(SNOOZLE_TEST_DIR) + "/../assets",
                       "--data-dir", dir.string(), "--scene", std::to_string(scene), "--script",
                       kScripts + script, "--frames", "1200"},
                      dir);
}

TEST(StorePlayTest, ASkinBoughtInTheStoreIsWornAtOnceAndInTheNextLevel) {
    const auto dir = freshFolder("store-play");
    const ProcessResult first = playIn(dir, "store-new-player.txt", 2);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, "bought a skin and unlocked one with a video\n");
    const ProcessResult second = playIn(dir, "store-next-level.txt", 3);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, "level 2 in the skin bought\n");
}

}  // namespace
}  // namespace snoozle::test
