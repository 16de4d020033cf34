// A soft, friendly look: hemisphere ambient, wrapped sun light, gently filtered shadows and a
// faint rim so round shapes read well against the background.
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 lightSpace;
uniform vec4 baseColor;
uniform sampler2D baseMap;
uniform highp sampler2DShadow shadowMap;
uniform vec3 sunDirection;   // towards the sun
uniform vec3 sunColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform vec3 cameraPosition;
uniform float shadowStrength;
uniform float shadowBias;    // about a texel and a half of the map's depth
uniform int unlit;
uniform int flatShaded;
uniform int receiveShadows;
out vec4 fragColor;

// Percentage-closer filtering: 16 taps in a 4 x 4 grid, each compared and bilinearly blended by
// the sampler, so the shadow edge fades over about five texels.
float shadowAt(vec3 n) {
    vec3 p = lightSpace.xyz / lightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = shadowBias * (1.0 + 3.0 * (1.0 - max(dot(n, sunDirection), 0.0)));
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    float lit = 0.0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            vec2 offset = (vec2(float(x), float(y)) - 1.5) * texel * 1.25;
            lit += texture(shadowMap, vec3(p.xy + offset, p.z - bias));
        }
    return mix(1.0, lit / 16.0, shadowStrength);
}

void main() {
    vec4 albedo = baseColor * texture(baseMap, texCoord);
    if (unlit == 1) {
        fragColor = albedo;
        return;
    }
    // Screen x and y run right and up, so in our left-handed world y x x faces the viewer.
    vec3 n = flatShaded == 1 ? normalize(cross(dFdy(worldPosition), dFdx(worldPosition)))
                             : normalize(worldNormal);
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
    float wrap = max((dot(n, sunDirection) + 0.35) / 1.35, 0.0);
    float shadow = receiveShadows == 1 ? shadowAt(n) : 1.0;
    vec3 view = normalize(cameraPosition - worldPosition);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.18;
    vec3 light = ambient + sunColor * wrap * shadow;
    fragColor = vec4(albedo.rgb * light + rim * skyColor, albedo.a);
}
