#pragma once
// Names of the game's data files and the shader table.
#include "engine/core/types.h"
#include "engine/render/rendererTypes.h"

constexpr const char kFontPath[] = "data/Lissmere/PatuaOne-Regular.ttf";
constexpr const char kShaderFolder[] = "data/Lissmere/shaders/";
constexpr const char kQuadMeshPath[] = "data/Lissmere/quad.mesh";
constexpr const char kTownMeshPath[] = "data/Lissmere/townMesh.dmesh";
constexpr const char kCharacterPath[] = "data/Lissmere/bonhomme.glb";

constexpr const char kRoadTexturePath[] = "data/Lissmere/textures/otherroad.png";
constexpr const char kBlackTexturePath[] = "data/Lissmere/textures/blackpixel.bmp";
constexpr const char kFirstMarkerPath[] = "data/Lissmere/textures/selectorAxe.png";
constexpr const char kSecondMarkerPath[] = "data/Lissmere/textures/selectorAxe2.png";
constexpr const char* const kMayorTexturePaths[6] = {
    "data/Lissmere/textures/maire/maire_1.png", "data/Lissmere/textures/maire/maire_2.png",
    "data/Lissmere/textures/maire/maire_3.png", "data/Lissmere/textures/maire/maire_4.png",
    "data/Lissmere/textures/maire/maire_5.png", "data/Lissmere/textures/maire/maire_6.png",
};

// The people's body textures, by index: 0 to 7 the everyday looks, 8 to 11 the
// other-world looks of 0, 1, 4 and 5.
constexpr u32 kPeopleTextureCount = 12;
constexpr const char* const kPeopleTexturePaths[kPeopleTextureCount] = {
    "data/Lissmere/textures/femme-visible_1.png",   "data/Lissmere/textures/femme-visible_2.png",
    "data/Lissmere/textures/madame.png",            "data/Lissmere/textures/madame2.png",
    "data/Lissmere/textures/homme-visible_1.png",   "data/Lissmere/textures/homme-visible_2.png",
    "data/Lissmere/textures/bucheron.png",          "data/Lissmere/textures/bonhomme.png",
    "data/Lissmere/textures/femme-invisible_1.png", "data/Lissmere/textures/femme-invisible_2.png",
    "data/Lissmere/textures/homme-invisible_1.png", "data/Lissmere/textures/homme-invisible_2.png",
};

// The character: its skin must have exactly this many joints (the bind pose has
// room for them, and the markers sit at joints 2 and 4); the skeleton's arrays
// and the "joints" uniform hold kCharacterJointCapacity.
constexpr u64 kCharacterJoints = 5;
constexpr u32 kCharacterJointCapacity = 8;

struct AnimationClip;
struct Game;
struct MeshBuffers;
struct Shader;
struct Skeleton;
template <typename T>
struct DynamicArray;

// True when an imported character can be drawn as the people need it: its skin
// was read (a bind pose of one frame) with exactly kCharacterJoints joints, and
// the clips 3, 4 and 6 that the looks name exist with frames and a usable rate.
bool characterIsUsable(const Skeleton& skeleton, const AnimationClip& bindPose,
                       const DynamicArray<AnimationClip>& clips);

// Imports the character into the skeleton (whose arrays and joint count are set
// up) and the clips, and uploads its mesh into `buffers` when given; false when
// the file cannot be imported or the character is not usable.
bool loadCharacter(DynamicArray<AnimationClip>* clips, Skeleton* skeleton, MeshBuffers* buffers);

struct ShaderSpec {
    Shader Game::*member;
    const char* name;
    u32 cullMode;
    u32 blendMode;
    VertexFormat vertexFormat;
    const UniformDesc* uniforms;
    u32 uniformCount;
};

constexpr u32 kShaderCount = 7;
extern const ShaderSpec kShaderSpecs[kShaderCount];
