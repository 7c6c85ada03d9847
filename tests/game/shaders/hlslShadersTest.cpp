// The seven game shaders in HLSL, compiled by the Direct3D 12 backend itself
// (D3DCompile, VSMain with vs_5_0 and PSMain with ps_5_0) and its bytecode read
// back through the compiler's reflection. The backend is given each shader's
// inputs from the game's own table, and the shader must agree with what it made
// of them: the constant buffer at b0 places every uniform at the backend's
// location and fits in the block sent per draw, and every vertex input is an
// element of the backend's input layout. A uniform added, removed or reordered
// on one side only fails here.
#include <windows.h>
#include <d3d11shader.h>
#include <d3dcompiler.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "backends/d3d12/shaderSlots.h"
#include "engine/render/renderer.h"
#include "engine/render/vertexFormatLayouts.h"
#include "game/resourceFiles.h"

namespace {

TOVRIC_PROGRAM_RENDERER(renderer);  // never started: giving a shader its inputs needs no device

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

void reflect(ID3DBlob* code, Reflection* reflection) {
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(SUCCEEDED(D3DReflect(code->GetBufferPointer(), code->GetBufferSize(), IID_ID3D11ShaderReflection,
                                     reinterpret_cast<void**>(&reflection->p))));
}

// Compiles one stage and reflects it; on failure the compiler's message is the test's message.
void compileAndReflect(const std::string& source, const char* entry, const char* target, Reflection* reflection) {
    Blob code, messages;
    HRESULT result = D3DCompile(source.data(), source.size(), entry, nullptr, nullptr, entry, target, 0, 0, &code.p,
                                &messages.p);
    const std::string errors =
        messages.p ? std::string(static_cast<const char*>(messages.p->GetBufferPointer()), messages.p->GetBufferSize())
                   : std::string();
    ASSERT_TRUE(SUCCEEDED(result) && code.p) << errors;
    reflect(code.p, reflection);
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
                EXPECT_LE(bind.BindPoint + bind.BindCount, 8u);
                break;
            default:
                ADD_FAILURE() << "a resource the backend's root signature has no place for";
        }
    }
}

// The stage's constant buffer must be the shader's uniform list as the backend
// packed it: the same names in the same order, each starting at its location
// and ending before the next one starts, all inside the block sent per draw.
void expectPackedConstants(ID3D11ShaderReflection* reflection, const Shader& shader, u32 blockBytes) {
    D3D11_SHADER_DESC stage;
    reflection->GetDesc(&stage);
    if (stage.ConstantBuffers == 0) return;  // a stage that reads no uniform
    ASSERT_EQ(stage.ConstantBuffers, 1u);
    ID3D11ShaderReflectionConstantBuffer* constants = reflection->GetConstantBufferByIndex(0);
    D3D11_SHADER_BUFFER_DESC buffer;
    ASSERT_TRUE(SUCCEEDED(constants->GetDesc(&buffer)));
    EXPECT_LE(buffer.Size, blockBytes);
    ASSERT_EQ(buffer.Variables, shader.uniformCount);
    for (UINT v = 0; v < buffer.Variables; ++v) {
        const ShaderUniform& uniform = shader.uniforms[v];
        D3D11_SHADER_VARIABLE_DESC variable;
        ASSERT_TRUE(SUCCEEDED(constants->GetVariableByIndex(v)->GetDesc(&variable)));
        SCOPED_TRACE(uniform.name);
        EXPECT_STREQ(variable.Name, uniform.name);
        ASSERT_GE(uniform.location, 0);
        EXPECT_EQ(variable.StartOffset, u32(uniform.location) * 4);
        const u32 end = v + 1 < shader.uniformCount ? u32(shader.uniforms[v + 1].location) * 4 : blockBytes;
        EXPECT_LE(variable.StartOffset + variable.Size, end);
    }
}

// Every vertex input must be an element of the input layout the backend made
// for the shader, with no more components than the element and of its number
// kind, or no pipeline state can be made for it.
void expectInputsInTheLayout(ID3D11ShaderReflection* reflection, const Shader& shader) {
    D3D11_SHADER_DESC stage;
    reflection->GetDesc(&stage);
    for (UINT i = 0; i < stage.InputParameters; ++i) {
        D3D11_SIGNATURE_PARAMETER_DESC input;
        reflection->GetInputParameterDesc(i, &input);
        SCOPED_TRACE(input.SemanticName);
        EXPECT_EQ(input.SemanticIndex, 0u);
        const VertexAttribute* element = nullptr;
        for (u32 a = 0; a < shader.attributeCount; ++a) {
            if (strcmp(shader.attributes[a].semanticName, input.SemanticName) == 0) element = &shader.attributes[a];
        }
        ASSERT_NE(element, nullptr) << "not in the input layout";
        int components = 0;
        for (BYTE mask = input.Mask; mask; mask >>= 1) components += mask & 1;
        EXPECT_LE(components, element->componentType == ATTRIBUTE_PACKED_BYTES ? 4 : element->componentCount);
        EXPECT_EQ(input.ComponentType, element->componentType == ATTRIBUTE_INTEGER
                                           ? D3D_REGISTER_COMPONENT_SINT32
                                           : D3D_REGISTER_COMPONENT_FLOAT32);
    }
}

// One game shader against the inputs the backend made for it.
void expectShaderAgrees(const ShaderSpec& spec) {
    const std::string source = readShader(spec.name);
    ASSERT_FALSE(source.empty()) << "no " << spec.name << ".hlsl in the data folder";
    Shader shader;
    loadShaderFromSourceInRenderer(&renderer, &shader, source.c_str());
    setShaderInputInRenderer(&renderer, &shader, spec.vertexFormat, spec.uniforms, spec.uniformCount);
    ASSERT_EQ(shader.uniformCount, spec.uniformCount);
    ASSERT_TRUE(compileShaderInRenderer(&renderer, &shader)) << "a stage did not compile";
    const PipelineSlot* slot = pipelineSlotOf(&renderer, &shader);
    ASSERT_NE(slot, nullptr);

    Reflection vertex, pixel;
    reflect(slot->vertexShaderBlob.Get(), &vertex);
    reflect(slot->pixelShaderBlob.Get(), &pixel);
    if (!vertex.p || !pixel.p) return;
    u32 stagesWithConstants = 0;
    for (ID3D11ShaderReflection* stage : {vertex.p, pixel.p}) {
        expectResourcesInTheRootSignature(stage);
        expectPackedConstants(stage, shader, slot->constantSize);
        D3D11_SHADER_DESC description;
        stage->GetDesc(&description);
        stagesWithConstants += description.ConstantBuffers;
    }
    EXPECT_GT(stagesWithConstants, 0u) << "the uniforms reach neither stage";
    expectInputsInTheLayout(vertex.p, shader);
}

}  // namespace

TEST(HlslShaders, EveryGameShaderAgreesWithTheInputsTheBackendMakesForIt) {
    for (const ShaderSpec& spec : kShaderSpecs) {
        SCOPED_TRACE(spec.name);
        expectShaderAgrees(spec);
    }
}

// The checks can fail: a shader whose constant buffer or inputs differ from the
// game's list by one place is caught.
TEST(HlslShaders, ADriftBetweenShaderAndGameIsCaught) {
    const UniformDesc uniforms[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"color", 0, 4}};
    Shader shader;
    setShaderInputInRenderer(&renderer, &shader, VERTEX_POS3_UV_RGB_NORMAL, uniforms, 3);
    const u32 blockBytes = pipelineSlotOf(&renderer, &shader)->constantSize;
    const char* drifts[] = {
        "cbuffer U : register(b0) { float4x4 mvMat; float4 color; float4x4 projMat; };\n"
        "float4 VSMain(float3 p : POSITION) : SV_Position { return mul(projMat, mul(mvMat, float4(p, color.x))); }\n",
        "cbuffer U : register(b0) { float4x4 mvMat; float4x4 projMat; float4 color; };\n"
        "float4 VSMain(float3 p : POSITION, int4 j : JOINTS) : SV_Position { return mul(projMat, float4(p, j.x)); }\n",
    };
    for (const char* source : drifts) {
        Reflection reflection;
        compileAndReflect(source, "VSMain", "vs_5_0", &reflection);
        ASSERT_NE(reflection.p, nullptr);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            expectPackedConstants(reflection.p, shader, blockBytes);
            expectInputsInTheLayout(reflection.p, shader);
        }
        EXPECT_GT(failures.size(), 0) << source;
    }
}
