// The back faces of a mesh pushed out along their normals: a solid rim around the object.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform float width;
#include "skin.glsl"
void main() {
    vec3 p = position, skinned = normal;
    skin(p, skinned);
    vec4 world = model * vec4(p, 1.0);
    vec3 n = normalize(mat3(transpose(inverse(model))) * skinned);
    gl_Position = viewProjection * vec4(world.xyz + n * width, 1.0);
}
