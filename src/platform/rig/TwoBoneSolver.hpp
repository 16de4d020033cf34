#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// Where a two-bone chain's middle and end joints go to reach a goal.
struct TwoBoneResult {
    Vec3 middle;
    Vec3 end;
};

/// Solves a root-middle-end chain in the plane that holds the root, the goal and the bend
/// direction. Reach is softened near full extension, so the chain never snaps straight, and
/// the middle joint never bends less than minBendDegrees.
class TwoBoneSolver {
  public:
    float softness = 0.05f;       ///< share of the full length over which reach eases off
    float minBendDegrees = 2.0f;  ///< the chain never straightens beyond this

    /// Solves for lengths upper and lower from root towards goal, bending towards bend (a
    /// direction, need not be unit or perpendicular).
    TwoBoneResult solve(const Vec3& root, float upper, float lower, const Vec3& goal,
                        const Vec3& bend) const;
    /// The distance the chain reaches towards a goal distance d (soft near full length).
    float reach(float d, float upper, float lower) const;
};

}  // namespace snoozle
