// The tool mode: the gun's kind from the level's fields. The tools' motion itself is
// ToolMotion's (ToolMotionTest).
#include <gtest/gtest.h>

#include "character/ToolControl.hpp"

namespace snoozle {
namespace {

TEST(ToolControlTest, TheGunsKindFollowsTheLevelsFields) {
    using K = ToolMotion::GunKind;
    const struct {
        bool cannotRestrict, gravity;
        K kind;
    } kCases[] = {
        {false, false, K::Standard},
        {false, true, K::Gravity},
        {true, false, K::Unrestricted},
        {true, true, K::Unrestricted},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ToolControl::gunKind(c.cannotRestrict, c.gravity), c.kind)
            << c.cannotRestrict << c.gravity;
}

}  // namespace
}  // namespace snoozle
