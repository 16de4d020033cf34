// The scene check of a level's interaction list: a touch control that lists no interactions in
// a level that holds some is reported with its file; a filled list, or a level without props,
// is not.
#include <gtest/gtest.h>

#include "interaction/InteractionListCheck.hpp"
#include "platform/core/Layers.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(SNOOZLE_TEST_DIR) / "interaction/list-check";

TEST(InteractionListCheckTest, AnEmptyListBesideInteractionsIsReported) {
    const auto problems = InteractionListCheck::checkBuild(kFixture);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].file.ends_with("scenes/Unlisted.json")) << problems[0].file;
    EXPECT_EQ(problems[0].message,
              "PlayerController on 'Touch' lists no snoozleInteractions while the level holds 2 "
              "interaction(s)");
    Layers::resetNames();
}

// Every level of the game lists its interactions, so a grab lets the props re-pick their limb.
TEST(InteractionListCheckTest, TheGameLevelsListTheirInteractions) {
    const auto problems =
        InteractionListCheck::checkBuild(std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets");
    for (const SceneProblem& p : problems)
        ADD_FAILURE() << p.text();
    Layers::resetNames();
}

}  // namespace
}  // namespace snoozle
