#version 130
// Flat panels of the interface: the unit quad placed on the 2D layout, filled
// with one colour. Only the quad's x and y are read, so any 2D or 3D quad mesh
// serves. Straight alpha out (source-alpha blending).

uniform mat4 mvMat;
uniform mat4 projMat;
uniform vec4 color;

#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;

void main() {
    gl_Position = projMat * mvMat * vec4(inVertex.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER_SOURCE
out vec4 fragColour;

void main() {
    fragColour = color;
}
#endif
