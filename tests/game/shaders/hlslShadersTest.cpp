// The seven game shaders in HLSL, compiled as the Direct3D 12 backend compiles
// them (D3DCompile, VSMain with vs_5_0 and PSMain with ps_5_0) and read back
// through the compiler's reflection: the constant buffer at b0 must place each
// uniform of the game's list exactly where the backend's packing puts it, so
// that a uniform added, removed or reordered on one side only fails here.
#include <windows.h>
#include <d3d11shader.h>
#include <d3dcompiler.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/mesh/vertexFormats.h"
#include "game/resourceFiles.h"

namespace {

std::string readShader(const char* name) {
    const std::string path = std::string(TOVRIC_DIST_DIR) + "/" + kShaderFolder + name + ".hlsl";
    std::string text;
    if (FILE* file = fopen(path.c_str(), "rb")) {
        char block[4096];
        size_t got;
        while ((got = fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
        fclose(file);
    }
    return text;
}

struct PackedUniform {
    std::string name;
    u32 location;  // in floats
    u32 floatCount;
};

// Where the Direct3D 12 backend's setShaderInputInRenderer puts a uniform list
// in the shader's constant block: after the previous uniform unless an offset
// is given, moved to the next 16-byte register when it would straddle one, and
// counted in whole registers when it spans more than one. The block sent per
// draw is the packed size rounded up to 256 bytes.
std::vector<PackedUniform> packUniforms(const UniformDesc* uniforms, u32 count, u32* blockBytes) {
    std::vector<PackedUniform> packed;
    for (u32 i = 0; i < count; ++i) {
        u32 location = uniforms[i].offset;
        if (location == 0 && i > 0) location = packed.back().location + packed.back().floatCount;
        const u32 rem = location % 4;
        if (rem != 0 && uniforms[i].floatCount > 4 - rem) location = location - rem + 4;
        u32 floatCount = uniforms[i].floatCount;
        if (floatCount > 4 && floatCount % 4 != 0) floatCount = (floatCount + 3) / 4 * 4;
        packed.push_back({uniforms[i].name, location, floatCount});
    }
    *blockBytes = 256;
    if (!packed.empty()) {
        while (*blockBytes < (packed.back().location + packed.back().floatCount) * 4) *blockBytes += 256;
    }
    return packed;
}

struct Blob {
    ID3DBlob* p = nullptr;
    ~Blob() {
        if (p) p->Release();
    }
};

struct Reflection {
    ID3D11ShaderReflection* p = nullptr;
    ~Reflection() {
        if (p) p->Release();
    }
};

// Compiles one stage; on failure the compiler's message is the test's message.
bool compileStage(const std::string& source, const char* entry, const char* target, Blob* code, std::string* errors) {
    Blob messages;
    HRESULT result = D3DCompile(source.data(), source.size(), entry, nullptr, nullptr, entry, target, 0, 0, &code->p,
                                &messages.p);
    if (messages.p) {
        errors->assign(static_cast<const char*>(messages.p->GetBufferPointer()), messages.p->GetBufferSize());
    }
    return SUCCEEDED(result) && code->p;
}

void expectResourcesInTheRootSignature(ID3D11ShaderReflection* reflection) {
    D3D11_SHADER_DESC shader;
    reflection->GetDesc(&shader);
    for (UINT i = 0; i < shader.BoundResources; ++i) {
        D3D11_SHADER_INPUT_BIND_DESC bind;
        reflection->GetResourceBindingDesc(i, &bind);
        SCOPED_TRACE(bind.Name);
        switch (bind.Type) {
            case D3D_SIT_CBUFFER:
                EXPECT_EQ(bind.BindPoint, 0u);
                break;
            case D3D_SIT_TEXTURE:
            case D3D_SIT_SAMPLER:
                EXPECT_LT(bind.BindPoint + bind.BindCount, 9u);
                break;
            default:
                ADD_FAILURE() << "a resource the backend's root signature has no place for";
        }
    }
}

// The stage's constant buffer must be the game's uniform list as the backend
// packs it: the same names in the same order, each starting at its location and
// ending before the next one starts, all inside the block sent per draw.
void expectPackedConstants(ID3D11ShaderReflection* reflection, const std::vector<PackedUniform>& packed,
                           u32 blockBytes) {
    D3D11_SHADER_DESC shader;
    reflection->GetDesc(&shader);
    if (shader.ConstantBuffers == 0) return;  // a stage that reads no uniform
    ASSERT_EQ(shader.ConstantBuffers, 1u);
    ID3D11ShaderReflectionConstantBuffer* constants = reflection->GetConstantBufferByIndex(0);
    D3D11_SHADER_BUFFER_DESC buffer;
    ASSERT_TRUE(SUCCEEDED(constants->GetDesc(&buffer)));
    EXPECT_LE(buffer.Size, blockBytes);
    ASSERT_EQ(buffer.Variables, packed.size());
    for (UINT v = 0; v < buffer.Variables; ++v) {
        D3D11_SHADER_VARIABLE_DESC variable;
        ASSERT_TRUE(SUCCEEDED(constants->GetVariableByIndex(v)->GetDesc(&variable)));
        SCOPED_TRACE(packed[v].name);
        EXPECT_STREQ(variable.Name, packed[v].name.c_str());
        EXPECT_EQ(variable.StartOffset, packed[v].location * 4);
        const u32 end = v + 1 < packed.size() ? packed[v + 1].location * 4 : blockBytes;
        EXPECT_LE(variable.StartOffset + variable.Size, end);
    }
}

// Every vertex input must be an element of the backend's input layout for the
// shader's vertex format (one per slot of the engine's vertex table, named by
// semantic), with no more components than the slot has and the same number
// kind, or no pipeline state can be made for it.
void expectInputsInTheVertexFormat(ID3D11ShaderReflection* reflection, VertexFormat format) {
    struct Element {
        const char* semantic;
        i32 offset;
        i32 components;
        bool integer;
    };
    const Element elements[] = {
        {"POSITION", positionOffset[format], positionComponents[format], false},
        {"TEXCOORD", texCoordOffset[format], 2, false},
        {"COLOR", colorOffset[format], colorComponents[format] == 1 ? 4 : colorComponents[format], false},
        {"NORMAL", normalOffset[format], 3, false},
        {"JOINTS", jointsOffset[format], 4, true},
        {"WEIGHTS", weightsOffset[format], 4, false},
        {"INDEX", meshIndexOffset[format], 1, true},
    };
    D3D11_SHADER_DESC shader;
    reflection->GetDesc(&shader);
    for (UINT i = 0; i < shader.InputParameters; ++i) {
        D3D11_SIGNATURE_PARAMETER_DESC input;
        reflection->GetInputParameterDesc(i, &input);
        SCOPED_TRACE(input.SemanticName);
        EXPECT_EQ(input.SemanticIndex, 0u);
        const Element* element = nullptr;
        for (const Element& e : elements) {
            if (strcmp(e.semantic, input.SemanticName) == 0) element = &e;
        }
        ASSERT_TRUE(element && element->offset >= 0) << "not in vertex format " << format;
        int components = 0;
        for (BYTE mask = input.Mask; mask; mask >>= 1) components += mask & 1;
        EXPECT_LE(components, element->components);
        EXPECT_EQ(input.ComponentType, element->integer ? D3D_REGISTER_COMPONENT_SINT32 : D3D_REGISTER_COMPONENT_FLOAT32);
    }
}

}  // namespace

TEST(HlslShaders, PackingOfTheGameListsIsTheBackendsRule) {
    // The cases the backend's rule is made of, so that the oracle above is itself checked.
    const UniformDesc straddle[] = {{"a", 0, 16}, {"b", 0, 3}, {"c", 0, 1}, {"d", 0, 2}};
    u32 block = 0;
    std::vector<PackedUniform> packed = packUniforms(straddle, 4, &block);
    EXPECT_EQ(packed[1].location, 16u);
    EXPECT_EQ(packed[2].location, 19u);
    EXPECT_EQ(packed[3].location, 20u);
    EXPECT_EQ(block, 256u);
    const UniformDesc explicitOffset[] = {{"a", 0, 16}, {"b", 40, 8}, {"c", 0, 6}};
    packed = packUniforms(explicitOffset, 3, &block);
    EXPECT_EQ(packed[1].location, 40u);
    EXPECT_EQ(packed[2].location, 48u);
    EXPECT_EQ(packed[2].floatCount, 8u);
    EXPECT_EQ(block, 256u);
}

TEST(HlslShaders, EveryGameShaderCompilesWithTheBackendsUniformPackingAndInputLayout) {
    for (const ShaderSpec& spec : kShaderSpecs) {
        SCOPED_TRACE(spec.name);
        const std::string source = readShader(spec.name);
        ASSERT_FALSE(source.empty()) << "no " << spec.name << ".hlsl in the data folder";
        u32 blockBytes = 0;
        const std::vector<PackedUniform> packed = packUniforms(spec.uniforms, spec.uniformCount, &blockBytes);

        const char* entries[2] = {"VSMain", "PSMain"};
        const char* targets[2] = {"vs_5_0", "ps_5_0"};
        u32 stagesWithConstants = 0;
        for (int stage = 0; stage < 2; ++stage) {
            SCOPED_TRACE(entries[stage]);
            Blob code;
            std::string errors;
            ASSERT_TRUE(compileStage(source, entries[stage], targets[stage], &code, &errors)) << errors;
            Reflection reflection;
            ASSERT_TRUE(SUCCEEDED(D3DReflect(code.p->GetBufferPointer(), code.p->GetBufferSize(),
                                             IID_ID3D11ShaderReflection, reinterpret_cast<void**>(&reflection.p))));
            expectResourcesInTheRootSignature(reflection.p);
            expectPackedConstants(reflection.p, packed, blockBytes);
            if (stage == 0) expectInputsInTheVertexFormat(reflection.p, spec.vertexFormat);
            D3D11_SHADER_DESC shader;
            reflection.p->GetDesc(&shader);
            stagesWithConstants += shader.ConstantBuffers;
        }
        EXPECT_GT(stagesWithConstants, 0u) << "the game's uniforms reach neither stage";
    }
}

// A drift is caught: a shader whose list differs from the game's by one uniform fails.
TEST(HlslShaders, AUniformOutOfPlaceIsCaught) {
    const std::string source =
        "cbuffer Uniforms : register(b0) { float4x4 mvMat; float3 color; float4x4 projMat; };\n"
        "float4 VSMain(float3 p : POSITION) : SV_Position { return mul(projMat, mul(mvMat, float4(p, color.x))); }\n";
    Blob code;
    std::string errors;
    ASSERT_TRUE(compileStage(source, "VSMain", "vs_5_0", &code, &errors)) << errors;
    Reflection reflection;
    ASSERT_TRUE(SUCCEEDED(D3DReflect(code.p->GetBufferPointer(), code.p->GetBufferSize(), IID_ID3D11ShaderReflection,
                                     reinterpret_cast<void**>(&reflection.p))));
    const UniformDesc game[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"color", 0, 4}};
    u32 blockBytes = 0;
    const std::vector<PackedUniform> packed = packUniforms(game, 3, &blockBytes);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        expectPackedConstants(reflection.p, packed, blockBytes);
    }
    EXPECT_GT(failures.size(), 0) << "the reordered list was not caught";
}
