// The control mode a level's fields choose at start.
#include <gtest/gtest.h>

#include "character/ControlMode.hpp"

namespace snoozle {
namespace {

// Feeds a table of movement types and level flags to ControlModes::choose and compares the mode it
// returns, including rows where several flags compete.
TEST(ControlModeTest, TheLevelsFieldsChooseTheMode) {
    using M = MovementType;
    using C = ControlMode;
    // Under Normal movement the rows fix an order: path-Y beats swing, and swing beats tool. The
    // other movement types decide alone, so ZMovement with all three flags set still gives
    // DepthTransport, and EveryMovement gives Pose.
    const struct {
        const char* what;
        M movement;
        bool pathY, swing, tool;
        C mode;
    } kCases[] = {
        {"an ordinary level", M::Normal, false, false, false, C::Normal},
        {"a swing level", M::Normal, false, true, false, C::Swing},
        {"a path-Y transport level", M::Normal, true, false, false, C::VerticalTransport},
        {"path-Y transport before the swing", M::Normal, true, true, false, C::VerticalTransport},
        {"a tool level", M::Normal, false, false, true, C::Tool},
        {"the swing before the tool", M::Normal, false, true, true, C::Swing},
        {"up and down", M::UpAndDown, false, false, false, C::DepthTransport},
        {"depth movement over every level flag", M::ZMovement, true, true, true, C::DepthTransport},
        {"a pose in depth", M::OnlyZMovement, false, false, false, C::Pose},
        {"a pose in every direction over every level flag", M::EveryMovement, true, true, true,
         C::Pose},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ControlModes::choose(c.movement, c.pathY, c.swing, c.tool), c.mode) << c.what;
}

}  // namespace
}  // namespace snoozle
