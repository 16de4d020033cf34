/*
 * Picks the control mode by strict precedence: a special movement type outranks the level flags,
 * and among the flags path-Y transport beats swing, which beats tool.
 */
#include "character/ControlMode.hpp"

namespace snoozle {

ControlMode ControlModes::choose(MovementType movement, bool pathYTransport, bool swingLevel,
                                 bool toolLevel) {
    switch (movement) {
        case MovementType::UpAndDown:
        case MovementType::ZMovement:
            return ControlMode::DepthTransport;
        case MovementType::OnlyZMovement:
        case MovementType::EveryMovement:
            return ControlMode::Pose;
        // Of the named types, only Normal leaves the switch and reaches the flags below.
        case MovementType::Normal:
            break;
    }
    if (pathYTransport) return ControlMode::VerticalTransport;
    if (swingLevel) return ControlMode::Swing;
    return toolLevel ? ControlMode::Tool : ControlMode::Normal;
}

}  // namespace snoozle
