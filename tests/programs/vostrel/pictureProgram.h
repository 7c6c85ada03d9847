#pragma once
// A program that draws one fixed picture through the backend it links, started
// and run by the engine's program entry as the game is, without the game: it
// loads its shaders and buffers where the game loads its resources, draws the
// same frame again and again, and meets scenePictures.py (pictureHandshake.h).
#include <vector>

#include "engine/render/renderer.h"
#include "pictureHandshake.h"

struct PictureProgram {
    const char* title;
    // Makes the picture's shaders and buffers inside the start-up frame, and
    // adds the probes that the picture must show; false ends the start.
    bool (*load)(Renderer* r, std::vector<PictureProbe>* probes);
    // One frame's clears and draws.
    void (*draw)(Renderer* r);
};

// Returns the program's exit code.
int runPictureProgram(void* instance, Renderer* r, const PictureProgram* program);

// The source in the linked backend's shading language.
const char* sourceForBackend(Renderer* r, const char* hlsl, const char* glsl);
bool linksDirect3D12(Renderer* r);

// loadShaderFromSourceInRenderer, the modes, setShaderInputInRenderer and
// compileShaderInRenderer, in the game's order, on a fresh record.
bool makePictureShader(Renderer* r, Shader* shader, const char* source, VertexFormat format, u32 cullMode,
                       u32 blendMode, const UniformDesc* uniforms = nullptr, u32 uniformCount = 0);
