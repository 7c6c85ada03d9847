#version 130
// The townspeople: each vertex follows up to four of eight joints. Lit in view
// space (the people turn to the camera) by a soft key light from the upper
// left, a cool fill and a thin rim that lifts them off the town. Texels without
// coverage are left out. Premultiplied alpha out.

uniform mat4 mvMat;
uniform mat4 projMat;
uniform mat4 joints[8];

#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
in vec2 inTexCoord;
in vec3 inNormal;
in ivec4 inJoints;
in vec4 inWeights;

out vec3 viewNormal;
out vec3 viewPosition;
out vec2 texCoord;

mat4 jointMatrix(int index) {
    return joints[clamp(index, 0, 7)];
}

void main() {
    float total = inWeights.x + inWeights.y + inWeights.z + inWeights.w;
    mat4 skin = mat4(1.0);
    if (total > 1e-4) {
        skin = (jointMatrix(inJoints.x) * inWeights.x + jointMatrix(inJoints.y) * inWeights.y +
                jointMatrix(inJoints.z) * inWeights.z + jointMatrix(inJoints.w) * inWeights.w) / total;
    }
    vec4 position = mvMat * (skin * vec4(inVertex, 1.0));
    gl_Position = projMat * position;
    viewPosition = position.xyz;
    viewNormal = mat3(mvMat) * (mat3(skin) * inNormal);
    texCoord = inTexCoord;
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
in vec3 viewNormal;
in vec3 viewPosition;
in vec2 texCoord;

uniform sampler2D texture0;

out vec4 fragColour;

const vec3 KEY_DIRECTION = vec3(-0.45, 0.65, 0.62);
const vec3 KEY_COLOUR = vec3(1.00, 0.95, 0.86);
const vec3 FILL_COLOUR = vec3(0.42, 0.46, 0.56);
const vec3 RIM_COLOUR = vec3(0.90, 0.92, 1.00);

void main() {
    vec4 albedo = texture(texture0, texCoord);
    if (albedo.a < 0.05) discard;

    vec3 n = normalize(viewNormal);
    vec3 toEye = normalize(-viewPosition);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 key = normalize(KEY_DIRECTION);

    // Wrapped diffuse keeps the shadowed side soft, as for cloth.
    float wrapped = max(dot(n, key) * 0.6 + 0.4, 0.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.5);

    vec3 colour = albedo.rgb * (FILL_COLOUR + KEY_COLOUR * wrapped * 0.75) + RIM_COLOUR * rim * 0.25;
    fragColour = vec4(colour * albedo.a, albedo.a);
}
#endif
