#pragma once
// A format-8 shader for the backend's own tests: the vertex colour, or the
// bound texture where the uniform `textured` is 1.
const char* const COLOURED_2D_SOURCE = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec2 inVertex;
in vec2 inTexCoord;
in vec4 inColor;
out vec4 colour;
out vec2 uv;
void main() { gl_Position = vec4(inVertex, 0.0, 1.0); colour = inColor; uv = inTexCoord; }
#endif
#ifdef FRAGMENT_SHADER_SOURCE
uniform sampler2D texture0;
uniform float textured;
in vec4 colour;
in vec2 uv;
out vec4 fragColour;
void main() { fragColour = mix(colour, texture(texture0, uv), textured); }
#endif
)";
