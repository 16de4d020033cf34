// Untextured particles are soft round dots; textured ones show their texture.
in vec4 vertexColor;
in vec2 texCoord;
uniform vec4 baseColor;
uniform sampler2D baseMap;
uniform int roundParticles;
out vec4 fragColor;
void main() {
    vec4 c = vertexColor * baseColor * texture(baseMap, texCoord);
    if (roundParticles == 1) {
        float d = length(texCoord - vec2(0.5)) * 2.0;
        c.a *= 1.0 - smoothstep(0.7, 1.0, d);
    }
    fragColor = c;
}
