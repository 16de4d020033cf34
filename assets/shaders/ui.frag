// Images multiply the sprite by the colour. Texts (shape.x = 1) read a signed distance field:
// `edge` is the glyph outline, one unit of field is distanceScale atlas pixels; shape.y is
// the outline's width in atlas pixels. The fill is laid over the outline in one pass.
in vec2 texCoord;
in vec4 fillColor;
in vec4 outlineColor;
in vec2 shape;
uniform sampler2D sprite;
uniform float edge;
uniform float distanceScale;
out vec4 fragColor;
void main() {
    vec4 texel = texture(sprite, texCoord);
    float inside = (texel.x - edge) * distanceScale;
    float blur = max(fwidth(inside), 0.0001);
    float fill = clamp(inside / blur + 0.5, 0.0, 1.0) * fillColor.a;
    float ring = shape.y > 0.0 ? clamp((inside + shape.y) / blur + 0.5, 0.0, 1.0) : 0.0;
    float under = ring * outlineColor.a * (1.0 - fill);
    float alpha = fill + under;
    vec3 rgb = (fillColor.rgb * fill + outlineColor.rgb * under) / max(alpha, 0.0001);
    vec4 text = vec4(rgb, alpha);
    fragColor = shape.x > 0.5 ? text : fillColor * texel;
}
