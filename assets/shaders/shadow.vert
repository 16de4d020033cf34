// Depth from the sun, for the shadow map.
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 lightViewProjection;
#include "skin.glsl"
void main() {
    vec3 p = position, n = vec3(0.0, 1.0, 0.0);
    skin(p, n);
    gl_Position = lightViewProjection * model * vec4(p, 1.0);
}
