// Particles: one quad drawn once per particle (instanced), turned here to face the camera.
layout(location = 0) in vec2 corner;      // 0..1 across the quad, also its texture coordinate
layout(location = 1) in vec4 centreSize;  // per particle: world centre and size in metres
layout(location = 2) in vec4 color;       // per particle
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec4 vertexColor;
out vec2 texCoord;
void main() {
    vec2 offset = (corner - 0.5) * centreSize.w;
    vec3 world = centreSize.xyz + cameraRight * offset.x + cameraUp * offset.y;
    vertexColor = color;
    texCoord = corner;
    gl_Position = viewProjection * vec4(world, 1.0);
}
