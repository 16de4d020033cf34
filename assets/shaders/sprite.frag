// Line ribbons: the vertex colour times the material's colour and texture.
in vec4 vertexColor;
in vec2 texCoord;
uniform vec4 baseColor;
uniform sampler2D baseMap;
out vec4 fragColor;
void main() { fragColor = vertexColor * baseColor * texture(baseMap, texCoord); }
