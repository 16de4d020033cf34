// Camera-facing line ribbons, built on the CPU in world space.
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
out vec4 vertexColor;
out vec2 texCoord;
void main() {
    vertexColor = color;
    texCoord = uv;
    gl_Position = viewProjection * vec4(position, 1.0);
}
