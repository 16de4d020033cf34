// Meshes lit by the sun and the sky, skinned ones blended here.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform float shadowNormalOffset;  // metres: looked up off the surface, against shadow acne
#include "skin.glsl"
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out vec4 lightSpace;
void main() {
    vec3 p = position, n = normal;
    skin(p, n);
    vec4 world = model * vec4(p, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(transpose(inverse(model))) * n;
    texCoord = uv;
    lightSpace = lightViewProjection * vec4(world.xyz + normalize(worldNormal) * shadowNormalOffset, 1.0);
    gl_Position = viewProjection * world;
}
