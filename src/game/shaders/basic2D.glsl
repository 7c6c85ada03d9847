#version 130
// A picture on the 2D layout (the mayor's intro pages): the texture as it is,
// with slightly rounded corners so that it sits on the town like a card.
// Premultiplied alpha out.

uniform mat4 mvMat;
uniform mat4 projMat;

#ifdef VERTEX_SHADER_SOURCE
in vec2 inVertex;
in vec2 inTexCoord;

out vec2 texCoord;
out vec2 cardSize;

void main() {
    gl_Position = projMat * mvMat * vec4(inVertex, 0.0, 1.0);
    texCoord = inTexCoord;
    // The unit quad's size in layout units, from the model-view's scale.
    cardSize = vec2(length(mvMat[0].xyz), length(mvMat[1].xyz));
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
in vec2 texCoord;
in vec2 cardSize;

uniform sampler2D texture0;

out vec4 fragColour;

const float CORNER_RADIUS = 14.0;

void main() {
    vec4 picture = texture(texture0, texCoord);

    // Distance outside the rounded rectangle, in layout units.
    vec2 point = texCoord * cardSize;
    vec2 radius = vec2(min(CORNER_RADIUS, 0.5 * min(cardSize.x, cardSize.y)));
    vec2 inner = clamp(point, radius, cardSize - radius);
    float outside = length(point - inner) - radius.x;
    float edge = max(fwidth(outside), 1e-4);
    float corner = 1.0 - smoothstep(-edge, edge, outside);

    float alpha = picture.a * corner;
    if (alpha < 0.004) discard;
    fragColour = vec4(picture.rgb * alpha, alpha);
}
#endif
