/*
 * Loads what the game needs before its first frame: shaders, meshes, textures, town pieces, the
 * character and the map. Game::loadResources runs the steps in order and returns false at the
 * first required file it can't use, while an unreadable image only gets a neutral pixel. Meshes
 * bound for the GPU pass through the one scratchMesh, so each load sets its vertex format first
 * and uploads the result before the next load overwrites it.
 */
#include <stdio.h>

#include "engine/core/files.h"
#include "engine/image/textureLoader.h"
#include "engine/mesh/gltfImport.h"
#include "engine/mesh/vertexFormats.h"
#include "engine/render/programRenderer.h"
#include "engine/render/vertexFormatLayouts.h"
#include "game/dataFileFaults.h"
#include "game/game.h"
#include "game/gameTuning.h"
#include "game/pieceList.h"
#include "game/resourceFiles.h"
#include "game/townMap.h"

// Every mesh file that only goes to the GPU is read through this one mesh, so its
// blocks are reused from load to load; they are released at exit.
static MeshData scratchMesh;

static const UniformDesc kWorldUniforms[] = {
    {"modelMat", 0, 16}, {"mvMat", 0, 16}, {"projMat", 0, 16}, {"sphereCenters", 0, 32}, {"sphereRadii", 0, 8},
};
static const UniformDesc kBasic2DUniforms[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}};
static const UniformDesc kTextUniforms[] = {{"pos", 0, 3}, {"scale", 0, 3}};
static const UniformDesc kColorUniforms[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"color", 0, 4}};
// 128 floats are 8 matrices of 16, matching kCharacterJointCapacity; the two must change together.
static const UniformDesc kSkinnedUniforms[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"joints", 0, 128}};

// Expands to both the `uniforms` and `uniformCount` fields, so the count follows the array. It
// works on arrays only, as a pointer would give a wrong size.
#define UNIFORMS(list) list, u32(sizeof(list) / sizeof(list[0]))
// Each row holds a pointer to a Game member, which lets loadResources fill all the shaders in one
// loop. The values follow the field order of ShaderSpec.
const ShaderSpec kShaderSpecs[kShaderCount] = {
    {&Game::normalWorldShader, "normalWorld", CULL_NONE, BLEND_PREMULTIPLIED_ALPHA,
     VERTEX_POS3_UV_RGB_NORMAL, UNIFORMS(kWorldUniforms)},
    {&Game::basic2DShader, "basic2D", 0, BLEND_PREMULTIPLIED_ALPHA,
     VERTEX_POS2_UV_RGBA, UNIFORMS(kBasic2DUniforms)},
    {&Game::otherWorldShader, "otherWorld", CULL_NONE, BLEND_ALPHA,
     VERTEX_POS3_UV_RGB_NORMAL, UNIFORMS(kWorldUniforms)},
    {&Game::contourShader, "otherWorldSphereContour", CULL_NONE, BLEND_ALPHA,
     VERTEX_POS3_UV_RGB_NORMAL, UNIFORMS(kWorldUniforms)},
    {&Game::textShader, "text", 0, BLEND_ALPHA,
     VERTEX_POS2_UV_RGBA, UNIFORMS(kTextUniforms)},
    {&Game::colorShader, "color", 0, BLEND_ALPHA,
     VERTEX_POS3_UV_RGB_NORMAL, UNIFORMS(kColorUniforms)},
    {&Game::skinnedShader, "skinned_4w_8b", 0, BLEND_PREMULTIPLIED_ALPHA,
     VERTEX_POS3_UV_RGB_NORMAL_SKIN, UNIFORMS(kSkinnedUniforms)},
};
#undef UNIFORMS

static bool loadShader(Shader* shader, const ShaderSpec& spec) {
    const char* extension = getShaderSourceFileExtensionInRenderer(programRenderer);
    char path[256];
    int written = snprintf(path, sizeof(path), "%s%s%s", kShaderFolder, spec.name, extension ? extension : "");
    // A path cut short by the buffer is not opened; it counts as a missing source.
    char* source = written > 0 && u32(written) < sizeof(path) ? readTextFile(path) : nullptr;
    bool ok = source != nullptr;
    if (source) {
        ok = loadShaderFromSourceInRenderer(programRenderer, shader, source);
        delete[] source;
    }
    shader->cullMode = spec.cullMode;
    shader->blendMode = spec.blendMode;
    setShaderInputInRenderer(programRenderer, shader, spec.vertexFormat, spec.uniforms, spec.uniformCount);
    // This runs even without a source. `ok` keeps the earlier failure, so a compile that reports
    // success can't hide it.
    bool compiled = compileShaderInRenderer(programRenderer, shader);
    if (!ok || !compiled) {
        noteUnusableDataFile(path);
    }
    return ok && compiled;
}

// Reads a mesh file into the scratch mesh in `format` and uploads it.
static bool loadMeshFile(const char* path, VertexFormat format, MeshBuffers* buffers) {
    scratchMesh.setVertexFormat(format);
    if (!scratchMesh.load(path)) {
        noteUnusableDataFile(path);
        return false;
    }
    buffers->upload(scratchMesh);
    return true;
}

static bool loadPieces(const char* listPath, const char* meshPrefix, DynamicArray<MeshBuffers>* buffers,
                       DynamicArray<Texture>* textures) {
    DynamicArray<String> names;
    if (!readPieceList(listPath, &names)) {
        noteUnusableDataFile(listPath);
        return false;
    }
    // Entry i of both arrays belongs to name i. They get their full size before the loop, so the
    // references taken inside it stay valid.
    buffers->resize(names.count);
    textures->resize(names.count);
    char meshName[kPieceNameCapacity];
    for (u32 i = 0; i < names.count; ++i) {
        Texture& texture = (*textures)[i];
        loadTextureOrNeutral(&texture, names[i].text, NEUTRAL_BLACK);
        // Set after the load, since it acts on the texture's id; the neutral pixel gets the same
        // mode.
        setTextureWrapModeInRenderer(programRenderer, &texture.id, WRAP_REPEAT);
        if (!pieceMeshName(meshPrefix, i, meshName)) {
            noteUnusableDataFile(listPath);
            return false;
        }
        // Unlike a texture, a missing mesh fails the whole list. Pieces loaded before it stay in
        // the arrays.
        if (!loadMeshFile(meshName, VERTEX_POS3_UV_RGB_NORMAL, &(*buffers)[i])) {
            return false;
        }
    }
    return true;
}

static void setModel(Model* model, MeshBuffers* buffers, Texture* texture, Vector3D position, Vector3D scale) {
    model->buffers = buffers;
    model->texture = texture;
    model->transform.position = position;
    model->transform.scale = scale;
}

bool characterIsUsable(const Skeleton& skeleton, const AnimationClip& bindPose,
                              const DynamicArray<AnimationClip>& clips) {
    // loadCharacter starts the bind pose at 0 frames, so 1 shows that the import filled it. The
    // clip count is tested here because the loop below indexes up to clip 6.
    if (bindPose.frameCount != 1 || skeleton.jointCount != kCharacterJoints || clips.count < kPersonClipCount) {
        return false;
    }
    const u32 used[] = {CLIP_AT_ACTIVITY, CLIP_WALKING, CLIP_MARKED};
    for (u32 index : used) {
        const AnimationClip& clip = clips[index];
        // Written as !(rate > 0) so that NaN fails too; the upper bound also turns away infinity.
        if (clip.frameCount == 0 || !clip.keys || !(clip.rate > 0.0f) || clip.rate > 1e9f) {
            return false;
        }
    }
    return true;
}

bool loadCharacter(DynamicArray<AnimationClip>* clips, Skeleton* skeleton, MeshBuffers* buffers) {
    scratchMesh.setVertexFormat(VERTEX_POS3_UV_RGB_NORMAL_SKIN);
    AnimationClip bindPose = {};
    // Sized by the skeleton's joint count, which the caller must therefore set before the call.
    bindPose.keys = new Transform[skeleton->jointCount];
    for (u64 j = 0; j < skeleton->jointCount; ++j) {
        bindPose.keys[j].setIdentity();
    }
    DynamicArray<char*> names;
    bool ok = loadGLB(&scratchMesh, kCharacterPath, skeleton, &bindPose, clips, &names);
    ok = ok && characterIsUsable(*skeleton, bindPose, *clips);
    // The upload waits for the check, so an unusable character leaves `buffers` untouched. With
    // null buffers the call only imports and checks.
    if (ok && buffers) {
        buffers->upload(scratchMesh);
    }
    delete[] bindPose.keys;
    // The names share one block, which the first named entry points at.
    for (u32 i = 0; i < names.count; ++i) {
        if (names[i]) {
            delete[] names[i];
            // Later entries point into the block just freed, so a second delete would be invalid.
            break;
        }
    }
    return ok;
}

bool Game::loadResources() {
    // The language file and the font were read by the constructor; both are
    // required, and the constructor noted those it could not use.
    if (!languageFile || !font.face) {
        return false;
    }
    for (const ShaderSpec& spec : kShaderSpecs) {
        if (!loadShader(&(this->*spec.member), spec)) {
            return false;
        }
    }
    registerForOnResizeInRenderer(programRenderer, onResizeCallback, this);

    if (!loadMeshFile(kQuadMeshPath, VERTEX_POS3_UV_RGB_NORMAL, &quadBuffers)) {
        return false;
    }

    markerQuadMesh.makeQuad();
    markerQuadMesh.setVertexFormat(VERTEX_POS3_UV_RGB_NORMAL);
    i32 normal = normalOffset[VERTEX_POS3_UV_RGB_NORMAL];
    u32 slots = u32(floatsPerVertex[VERTEX_POS3_UV_RGB_NORMAL]);
    for (u32 v = 0; v < markerQuadMesh.vertexCount(); ++v) {
        // Vertices lie back to back, `slots` floats each: at 11 floats, vertex 2 would start at
        // float 22. The normal's offset counts from there.
        f32* vertex = markerQuadMesh.vertices.data + v * slots;
        vertex[normal] = 0.0f;
        vertex[normal + 1] = 0.0f;
        vertex[normal + 2] = 1.0f;
    }
    // The upload comes after the loop so that the buffers receive the normals (0, 0, 1) written
    // there.
    markerQuadBuffers.upload(markerQuadMesh);

    // Loading goes on past a texture that cannot be read; a neutral pixel stands in.
    loadTextureOrNeutral(&roadTexture, kRoadTexturePath, NEUTRAL_BLACK);
    loadTextureOrNeutral(&blackTexture, kBlackTexturePath, NEUTRAL_BLACK);
    loadTextureOrNeutral(&firstMarkerTexture, kFirstMarkerPath, NEUTRAL_CLEAR);
    loadTextureOrNeutral(&secondMarkerTexture, kSecondMarkerPath, NEUTRAL_CLEAR);
    for (u32 i = 0; i < 6; ++i) {
        loadTextureOrNeutral(&mayorTextures[i], kMayorTexturePaths[i], NEUTRAL_CLEAR);
    }

    setModel(&markerModel, &markerQuadBuffers, &firstMarkerTexture, Vector3D(0, 0, 0), Vector3D(1, 1, 1));
    // introModel and uiQuadModel share quadBuffers and differ in texture, position and scale.
    setModel(&introModel, &quadBuffers, &firstMarkerTexture, Vector3D(153, 0, 0), Vector3D(975, 451.5f, 1));

    townMesh.setVertexFormat(VERTEX_POS3_UV_RGB_NORMAL);
    // The town mesh has its own MeshData rather than the scratch mesh, so later loads leave it
    // intact. It isn't uploaded here, and townModel below gets null buffers.
    if (!townMesh.load(kTownMeshPath)) {
        noteUnusableDataFile(kTownMeshPath);
        return false;
    }
    scratchMesh.setVertexFormat(VERTEX_POS3_UV_RGB_NORMAL);

    // The || stops at the first failure, so the dark list isn't read when the light one fails.
    if (!loadPieces(kLightPieceList, kLightPiecePrefix, &lightPieceBuffers, &lightPieceTextures) ||
        !loadPieces(kDarkPieceList, kDarkPiecePrefix, &darkPieceBuffers, &darkPieceTextures)) {
        return false;
    }

    setModel(&townModel, nullptr, &roadTexture, Vector3D(0, 0, 0), Vector3D(1, 1, 1));
    setModel(&uiQuadModel, &quadBuffers, &blackTexture, Vector3D(0, 0, -2), Vector3D(f32(kDesignWidth), f32(kDesignHeight), 1));

    peopleTextures.resize(kPeopleTextureCount);
    for (u32 i = 0; i < kPeopleTextureCount; ++i) {
        loadTextureOrNeutral(&peopleTextures[i], kPeopleTexturePaths[i], NEUTRAL_BLACK);
    }

    // Drops the last piece's data, so the character import starts from an empty mesh in its own
    // vertex format.
    scratchMesh.vertices.clear();
    scratchMesh.indices.clear();

    // `parents` stands for both arrays, which are allocated together, so a repeated call reuses
    // them. They have room for 8 joints while the character uses 5.
    if (!characterSkeleton.parents) {
        characterSkeleton.parents = new i32[kCharacterJointCapacity];
        characterSkeleton.inverseBindMatrices = new Matrix4x4[kCharacterJointCapacity];
    }
    // Must come before loadCharacter, which sizes the bind pose by it and then requires the
    // imported skeleton to have the same 5 joints.
    characterSkeleton.jointCount = kCharacterJoints;
    if (!loadCharacter(&characterClips, &characterSkeleton, &characterBuffers)) {
        noteUnusableDataFile(kCharacterPath);
        return false;
    }
    // No texture is set here; each PersonLook carries its own body texture.
    setModel(&characterModel, &characterBuffers, nullptr, Vector3D(100, 0, 0), Vector3D(4, 4, 4));

    setStartingState();

    constexpr u32 kTextSlots = 10;
    // Allocated with new[] because render() replaces the pool with a larger one through delete[]
    // when a frame wanted more than these 10 texts.
    ui.textSlots = new MeshBuffers[kTextSlots];
    ui.textSlotCount = kTextSlots;
    ui.textSlotsUsed = 0;
    ui.textShader = &textShader;
    ui.colorShader = &colorShader;
    ui.quad = &uiQuadModel;
    ui.camera = &uiCamera;

    // Each game is built from the map, so a missing or unusable map stops the
    // start rather than the first game.
    if (!readTownMapFile(kTownMapPath, &townMap)) {
        noteUnusableDataFile(kTownMapPath);
        return false;
    }
    return true;
}
