#version 130
// The town as the other world shows it inside the open spheres: night under a
// violet moon, with a faint glow that rises towards the sphere's skin. Outside
// every sphere nothing is drawn; at the boundary it fades in over the everyday
// town, which the first pass left there. Also draws the markers of the people
// inside the spheres. Straight alpha out (source-alpha blending).

uniform mat4 modelMat;
uniform mat4 mvMat;
uniform mat4 projMat;
uniform vec3 sphereCenters[8];
uniform float sphereRadii[8];

#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
in vec2 inTexCoord;
in vec3 inColor;
in vec3 inNormal;

out vec3 worldPosition;
out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;
out vec3 tint;

// The three town passes draw the same surfaces at equal depth.
invariant gl_Position;

mat3 inverse3(mat3 m) {
    vec3 a = m[0], b = m[1], c = m[2];
    vec3 r0 = cross(b, c), r1 = cross(c, a), r2 = cross(a, b);
    float det = dot(a, r0);
    if (abs(det) < 1e-12) return mat3(1.0);
    return transpose(mat3(r0, r1, r2)) / det;
}

void main() {
    vec4 viewPosition = mvMat * vec4(inVertex, 1.0);
    gl_Position = projMat * viewPosition;
    mat3 model3 = mat3(modelMat);
    worldPosition = (modelMat * vec4(inVertex, 1.0)).xyz;
    worldNormal = model3 * inNormal;
    mat3 viewRotation = mat3(mvMat) * inverse3(model3);
    toEye = transpose(viewRotation) * -viewPosition.xyz;
    texCoord = inTexCoord;
    tint = inColor;
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 toEye;
in vec2 texCoord;
in vec3 tint;

uniform sampler2D texture0;

out vec4 fragColour;

const vec3 MOON_DIRECTION = vec3(0.45, -0.35, 0.82);
const vec3 MOON_COLOUR = vec3(0.42, 0.48, 0.70);
// The other world's textures are night pictures already: the light only shapes them.
const vec3 NIGHT_SKY = vec3(0.80, 0.76, 0.95);
const vec3 NIGHT_GROUND = vec3(0.62, 0.55, 0.72);
const vec3 SKIN_GLOW = vec3(0.55, 0.35, 1.00);
const vec3 NIGHT_MIST = vec3(0.10, 0.05, 0.18);

void main() {
    // Cover (as in the everyday pass) and closeness to the skin of the sphere
    // that holds the point.
    float cover = 0.0;
    float skin = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float depth = r - distance(worldPosition, sphereCenters[k]);
        if (depth <= 0.0) continue;
        float soft = clamp(r * 0.12, 0.02, 1.4);
        cover = max(cover, smoothstep(0.0, soft, depth));
        skin = max(skin, exp(-depth / max(r * 0.25, 0.05)));
    }
    if (cover <= 0.001) discard;

    vec4 albedo = texture(texture0, texCoord);
    if (albedo.a < 0.02) discard;
    albedo.rgb *= tint;

    vec3 eyeDirection = normalize(toEye);
    vec3 n = normalize(worldNormal);
    if (dot(n, eyeDirection) < 0.0) n = -n;
    vec3 moon = normalize(MOON_DIRECTION);

    float diffuse = max(dot(n, moon), 0.0);
    vec3 ambient = mix(NIGHT_GROUND, NIGHT_SKY, n.z * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, eyeDirection), 0.0), 3.0);

    vec3 colour = albedo.rgb * (ambient + MOON_COLOUR * diffuse);
    colour += MOON_COLOUR * rim * 0.25;
    colour += SKIN_GLOW * skin * 0.3;

    float mist = 1.0 - exp(-max(length(toEye) - 60.0, 0.0) * 0.005);
    colour = mix(colour, NIGHT_MIST, clamp(mist, 0.0, 0.7));

    fragColour = vec4(colour, albedo.a * cover);
}
#endif
