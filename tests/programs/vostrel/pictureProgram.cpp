/*
 * Runs a PictureProgram under the engine's entry through hooks that forward to its load and draw.
 * Probes gathered during load stay in one static record and go to the handshake after each draw.
 * The helpers at the end pick the shader source for the linked backend and build a shader from it.
 */
#include "pictureProgram.h"

#include <string.h>

#include "engine/program/programEntry.h"

namespace {

struct Picture {
    const PictureProgram* program;
    Renderer* renderer;
    std::vector<PictureProbe> probes;
};

Picture picture;

void* createPicture(const u16*) { return &picture; }
const char* pictureTitle(void*) { return picture.program->title; }
bool loadPicture(void*) { return picture.program->load(picture.renderer, &picture.probes); }
void updatePicture(void*, f32, const FrameInput*) {}

void renderPicture(void*) {
    picture.program->draw(picture.renderer);
    afterPictureFrame(picture.probes.data(), u32(picture.probes.size()));
}

}  // namespace

int runPictureProgram(void* instance, Renderer* r, const PictureProgram* program) {
    if (!readPictureArguments()) return 2;
    // The hooks read this record and ignore their own pointer argument, so it is filled before
    // runProgram can call them.
    picture.program = program;
    picture.renderer = r;
    ProgramHooks hooks = {};
    hooks.createGame = createPicture;
    hooks.title = pictureTitle;
    hooks.loadResources = loadPicture;
    hooks.update = updatePicture;
    hooks.render = renderPicture;
    hooks.renderer = r;
    return runProgram(instance, &hooks);
}

// The backend is told by its shader file extension: ".hlsl" means Direct3D 12, and with any other
// sourceForBackend picks the GLSL text.
bool linksDirect3D12(Renderer* r) { return strcmp(getShaderSourceFileExtensionInRenderer(r), ".hlsl") == 0; }

const char* sourceForBackend(Renderer* r, const char* hlsl, const char* glsl) {
    return linksDirect3D12(r) ? hlsl : glsl;
}

bool makePictureShader(Renderer* r, Shader* shader, const char* source, VertexFormat format, u32 cullMode,
                       u32 blendMode, const UniformDesc* uniforms, u32 uniformCount) {
    *shader = Shader{};
    if (!loadShaderFromSourceInRenderer(r, shader, source)) return false;
    shader->cullMode = cullMode;
    shader->blendMode = blendMode;
    setShaderInputInRenderer(r, shader, format, uniforms, uniformCount);
    return compileShaderInRenderer(r, shader);
}
