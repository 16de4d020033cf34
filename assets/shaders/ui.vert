// UI built on the CPU: screen-space positions in pixels (origin bottom left) seen through an
// orthographic projection, world-space ones in metres seen through the camera.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 outline;
layout(location = 4) in vec2 params;
uniform mat4 projection;
out vec2 texCoord;
out vec4 fillColor;
out vec4 outlineColor;
out vec2 shape;
void main() {
    texCoord = uv;
    fillColor = color;
    outlineColor = outline;
    shape = params;
    gl_Position = projection * vec4(position, 1.0);
}
