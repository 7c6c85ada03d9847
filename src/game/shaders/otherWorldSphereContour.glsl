#version 130
// The thin glowing line where a sphere's skin cuts the town: a bright core a
// few hand-breadths wide inside a softer halo, both scaled to the sphere so that
// a sphere that has just opened shows a fine ring. Drawn over the two town
// passes at the same depth; everything away from a skin is left out.

uniform mat4 modelMat;
uniform mat4 mvMat;
uniform mat4 projMat;
uniform vec3 sphereCenters[8];
uniform float sphereRadii[8];

#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;

out vec3 worldPosition;

// The three town passes draw the same surfaces at equal depth.
invariant gl_Position;

void main() {
    vec4 viewPosition = mvMat * vec4(inVertex, 1.0);
    gl_Position = projMat * viewPosition;
    worldPosition = (modelMat * vec4(inVertex, 1.0)).xyz;
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
in vec3 worldPosition;

out vec4 fragColour;

const vec3 CORE_COLOUR = vec3(0.92, 0.96, 1.00);
const vec3 HALO_COLOUR = vec3(0.45, 0.80, 1.00);

void main() {
    float core = 0.0;
    float halo = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float offSkin = abs(distance(worldPosition, sphereCenters[k]) - r);
        float width = clamp(r * 0.012, 0.02, 0.16);
        core = max(core, exp(-(offSkin * offSkin) / (width * width)));
        float spread = width * 5.0;
        halo = max(halo, exp(-(offSkin * offSkin) / (spread * spread)));
    }
    float alpha = clamp(core + halo * 0.55, 0.0, 1.0);
    if (alpha < 0.01) discard;
    vec3 colour = mix(HALO_COLOUR, CORE_COLOUR, core);
    fragColour = vec4(colour, alpha);
}
#endif
