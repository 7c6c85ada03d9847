#version 130
// Text from the one-channel glyph atlas. Vertices are pixels from the text's
// origin; "pos" is that origin and "scale" the size of a pixel, both in clip
// space, so glyph texels land on screen pixels one to one. The coverage is
// sharpened a little so that small sizes stay crisp. Straight alpha out.

uniform vec3 pos;
uniform vec3 scale;

#ifdef VERTEX_SHADER_SOURCE
in vec2 inVertex;
in vec2 inTexCoord;
in vec4 inColor;

out vec2 texCoord;
out vec4 colour;

void main() {
    gl_Position = vec4(pos.xy + inVertex * scale.xy, pos.z, 1.0);
    texCoord = inTexCoord;
    colour = inColor;
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
in vec2 texCoord;
in vec4 colour;

uniform sampler2D texture0;

out vec4 fragColour;

void main() {
    float coverage = texture(texture0, texCoord).r;
    // Empty texels write neither colour nor depth, so nothing drawn later is hidden.
    if (coverage < 0.02) discard;
    coverage = smoothstep(0.02, 0.85, coverage);
    fragColour = vec4(colour.rgb, colour.a * coverage);
}
#endif
