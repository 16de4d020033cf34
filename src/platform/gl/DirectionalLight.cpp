/*
 * Registers the light component and ties its five settings to the field names under which scene
 * data reads and writes them.
 */
#include "platform/gl/DirectionalLight.hpp"

namespace snoozle {

SNOOZLE_REGISTER(DirectionalLight);

void DirectionalLight::describe(TypeBuilder<DirectionalLight>& b) {
    b.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("shadowStrength", &DirectionalLight::shadowStrength)
        .field("skyColor", &DirectionalLight::skyColor)
        .field("groundColor", &DirectionalLight::groundColor);
}

}  // namespace snoozle
