#pragma once
#include "character/CharacterTypes.hpp"

namespace snoozle {

/// How the finger drives the held limb, chosen once when play starts from the level's scene
/// fields on PlayerController. Each mode's step lives in its own class (NormalControl,
/// SwingControl, VerticalTransportControl, DepthTransportControl, PoseControl, ToolControl).
enum class ControlMode { Normal, Swing, VerticalTransport, DepthTransport, Pose, Tool };

/// The choice of the control mode from the level's kind.
class ControlModes {
  public:
    /// The movement type decides first (depth transport, pose), then a path-Y transport level,
    /// a swing level and a tool level (broom, sword, gun); anything else is normal.
    static ControlMode choose(MovementType movement, bool pathYTransport, bool swingLevel,
                              bool toolLevel);
};

}  // namespace snoozle
