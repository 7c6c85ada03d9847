#version 130
// The town in its everyday look, lit by a warm afternoon sun under a pale sky.
// Where an open sphere holds the surface it makes way for the other world: it
// is left out deep inside and drawn whole at the edge, where the other-world
// pass fades in over it. Also draws the markers of people outside the spheres.
// Premultiplied alpha out; both faces are drawn, so normals turn to the eye.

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
    // The view's own rotation, without the model's, carries the eye's offset back to the world.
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

const vec3 SUN_DIRECTION = vec3(-0.38, -0.52, 0.76);
const vec3 SUN_COLOUR = vec3(1.00, 0.93, 0.80);
const vec3 SKY_COLOUR = vec3(0.52, 0.60, 0.74);
const vec3 GROUND_COLOUR = vec3(0.34, 0.30, 0.25);
const vec3 HAZE_COLOUR = vec3(0.86, 0.90, 0.96);

// How far the other world covers this point: 0 outside every open sphere, rising
// to 1 a little way inside the nearest boundary.
float otherWorldCover(vec3 p) {
    float cover = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float depth = r - distance(p, sphereCenters[k]);
        float soft = clamp(r * 0.12, 0.02, 1.4);
        cover = max(cover, smoothstep(0.0, soft, depth));
    }
    return cover;
}

void main() {
    if (otherWorldCover(worldPosition) >= 0.999) discard;

    vec4 albedo = texture(texture0, texCoord);
    if (albedo.a < 0.02) discard;
    albedo.rgb *= tint;

    vec3 eyeDirection = normalize(toEye);
    vec3 n = normalize(worldNormal);
    if (dot(n, eyeDirection) < 0.0) n = -n;
    vec3 sun = normalize(SUN_DIRECTION);

    float diffuse = max(dot(n, sun), 0.0);
    vec3 ambient = mix(GROUND_COLOUR, SKY_COLOUR, n.z * 0.5 + 0.5);
    vec3 halfway = normalize(sun + eyeDirection);
    float shine = pow(max(dot(n, halfway), 0.0), 24.0) * 0.12 * diffuse;

    vec3 colour = albedo.rgb * (ambient + SUN_COLOUR * diffuse * 0.85) + SUN_COLOUR * shine;

    // Haze on the far hills only; the town itself stays crisp.
    float distanceToEye = length(toEye);
    float haze = 1.0 - exp(-max(distanceToEye - 90.0, 0.0) * 0.0045);
    colour = mix(colour, HAZE_COLOUR, clamp(haze, 0.0, 0.85));

    fragColour = vec4(colour * albedo.a, albedo.a);
}
#endif
