#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

/// The scene's sun: it shines along its transform's +z and casts the soft shadows. The sky
/// and ground colours light everything from above and below. The first live one counts; a
/// scene without one gets these settings with the sun high, to the right and in front.
class DirectionalLight : public Component {
    SNOOZLE_COMPONENT(DirectionalLight, Component)
  public:
    Vec3 color{1.0f, 0.95f, 0.85f};
    float intensity = 0.7f;
    float shadowStrength = 0.55f;
    Vec3 skyColor{0.45f, 0.5f, 0.62f};
    Vec3 groundColor{0.25f, 0.22f, 0.26f};

    /// Scene fields.
    static void describe(TypeBuilder<DirectionalLight>& b);
};

}  // namespace snoozle
