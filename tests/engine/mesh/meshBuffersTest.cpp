// Uploads and draws through the render-backend interface, on the recording backend.
#include <gtest/gtest.h>

#include "engine/mesh/meshBuffers.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/model.h"
#include "engine/render/programRenderer.h"
#include "recordingRenderer.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// Puts a recording renderer in the global programRenderer for the length of a test, so that
// uploads and draws, which are not handed a renderer, leave calls and buffers that the test can
// read back.
class GpuMeshes : public ::testing::Test {
protected:
    Renderer renderer = {};
    Renderer* saved = nullptr;
    Shader shader;

    // The old global pointer is saved before it is replaced; TearDown needs it to put things back
    // for later tests.
    void SetUp() override {
        resetRecordingRenderer(&renderer);
        ASSERT_TRUE(initRenderer(&renderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "test"));
        saved = programRenderer;
        programRenderer = &renderer;
    }
    // The shader is released first, while the renderer that holds its uniforms is still set up;
    // the reset comes last.
    void TearDown() override {
        cleanupShaderInRenderer(&renderer, &shader);  // releases the uniform list it built
        programRenderer = saved;
        resetRecordingRenderer(&renderer);
    }
    // Leaves the shader bound and the call log empty, so that a test may index recordedCalls()
    // from 0 without counting the set-up calls.
    void useShader(std::vector<UniformDesc> uniforms) {
        setShaderInputInRenderer(&renderer, &shader, VERTEX_POS3_UV_RGB_NORMAL, uniforms.data(), u32(uniforms.size()));
        bindShaderInRenderer(&renderer, &shader);
        clearRecordedCalls();
    }
    // Gives an empty vector for a uniform that was not sent, so a comparison with expected floats
    // fails instead of reading through null.
    std::vector<f32> uniform(const char* name) {
        const RecordedUniform* value = recordedUniform(&renderer, &shader, name);
        return value ? value->floats : std::vector<f32>();
    }
};

TEST_F(GpuMeshes, TheFirstUploadCreatesAndLaterOnesUpdate) {
    MeshData quad;
    quad.makeQuad();
    MeshBuffers buffers;
    EXPECT_EQ(buffers.vertexBuffer, -1);
    EXPECT_EQ(buffers.indexBuffer, -1);
    clearRecordedCalls();
    buffers.upload(quad);
    EXPECT_EQ(recordedCallNames(),
              (std::vector<std::string>{"createVertexInputBufferInRenderer", "createIndexBufferInRendererWithData"}));
    // The 4 is the quad's vertex count, and the number after the arrow is the new handle, which
    // the next check finds in buffers.
    EXPECT_EQ(recordedCalls()[0].args, "4 0 -> 0");
    EXPECT_EQ(buffers.vertexBuffer, 0);
    EXPECT_EQ(buffers.indexBuffer, 0);

    quad.makeCube();  // more vertices than the buffer was made for: made anew under the same handle
    clearRecordedCalls();
    buffers.upload(quad);
    EXPECT_EQ(recordedCallNames(), (std::vector<std::string>{"updateVertexInputBufferInRenderer", "updateIndexBufferInRenderer"}));
    EXPECT_EQ(recordedCalls()[0].args, "0 24 0");
    EXPECT_EQ(buffers.vertexBuffer, 0);
    // The cube has 24 vertices of 11 floats, 264 in all, and 6 faces of 2 triangles, which makes
    // 36 indices.
    EXPECT_EQ(renderer.internal->vertexInputBuffers[0].floats.size(), 24u * 11u);
    EXPECT_EQ(renderer.internal->indexBuffers[0].indices.size(), 36u);
}

TEST_F(GpuMeshes, OnlyWholeTrianglesAreUploaded) {
    MeshData mesh;
    mesh.makeQuad();
    // A seventh index starts a triangle that has no other corners; the upload must cut the list
    // back to 6.
    mesh.indices.push(3);
    ASSERT_EQ(mesh.indices.count, 7u);
    MeshBuffers buffers;
    buffers.upload(mesh);
    EXPECT_EQ(renderer.internal->indexBuffers[u32(buffers.indexBuffer)].indices.size(), 6u);
}

TEST_F(GpuMeshes, DrawMeshSendsTheMatricesAndDraws) {
    useShader({{"modelMat", 0, 16}, {"inverseModelMat", 0, 9}, {"mvMat", 0, 16}, {"projMat", 0, 16}});
    MeshBuffers buffers;
    // Handles 3 and 5 were not given out by the renderer. They differ so that the draw call's
    // arguments show which buffer comes first: the index buffer, then the vertex buffer.
    buffers.vertexBuffer = 3;
    buffers.indexBuffer = 5;
    Matrix4x4 model, modelView;
    model.setIdentity();
    model[0] = 2;
    model[5] = 4;
    model[12] = 7;
    modelView.setIdentity();
    modelView[14] = -3;
    drawMesh(buffers, model, modelView);
    EXPECT_EQ(recordedCallNames(), (std::vector<std::string>{"sendMatrix4x4ToShaderInRenderer", "sendMatrix3x3ToShaderInRenderer",
                                                             "sendMatrix4x4ToShaderInRenderer", "drawIndexedInRenderer"}));
    EXPECT_EQ(recordedCalls()[3].args, std::to_string(shader.slot) + " 5 3");
    EXPECT_EQ(uniform("modelMat"), std::vector<f32>(model.elements, model.elements + 16));
    // The scales 2 and 4 become 0.5 and 0.25. The translation of 7 in element 12 has no place in a
    // 3x3 matrix.
    EXPECT_EQ(uniform("inverseModelMat"), (std::vector<f32>{0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1}));
    EXPECT_EQ(uniform("mvMat")[14], -3.0f);
}

TEST_F(GpuMeshes, ASingularBlockIsSentAsItIs) {
    useShader({{"inverseModelMat", 0, 9}});
    Model model = {};
    MeshBuffers buffers;
    model.buffers = &buffers;
    model.transform.setIdentity();
    // A zero scale on x makes the determinant 0, so there is no inverse; the block with diagonal
    // 0, 1, 1 is expected unchanged.
    model.transform.scale = Vector3D(0, 1, 1);
    model.pivot = Vector3D(0, 0, 0);
    Matrix4x4 view;
    view.setIdentity();
    drawModel(model, view);
    EXPECT_EQ(uniform("inverseModelMat"), (std::vector<f32>{0, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(GpuMeshes, DrawModelPlacesThePivotAndBindsItsTexture) {
    useShader({{"modelMat", 0, 16}, {"mvMat", 0, 16}, {"projMat", 0, 16}});
    MeshBuffers buffers;
    Texture texture;
    texture.id = 42;
    Model model = {};
    model.buffers = &buffers;
    model.texture = &texture;
    model.transform.setIdentity();
    model.transform.position = Vector3D(10, 0, 0);
    model.transform.scale = Vector3D(2, 2, 1);
    model.pivot = Vector3D(0.5f, 0.5f, 0);
    Matrix4x4 view;
    view.setIdentity();
    view[13] = 1;
    drawModel(model, view);
    // 42 is a made-up handle, so the texture gives it up before the assertions, which may leave
    // the test early.
    texture.id = RENDERER_NO_HANDLE;
    ASSERT_FALSE(recordedCalls().empty());
    EXPECT_EQ(recordedCalls()[0].name, "bindTextureInRenderer");
    EXPECT_EQ(recordedCalls()[0].args, "42 0");
    const std::vector<f32> m = uniform("modelMat");
    ASSERT_EQ(m.size(), 16u);
    // Applies the column-major matrix to a point with z = 0; elements 12 and 13 are the
    // translation.
    auto place = [&](f32 x, f32 y) { return std::pair<f32, f32>(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]); };
    EXPECT_EQ(place(0.5f, 0.5f), (std::pair<f32, f32>(10, 0)));
    // The pivot lands on the position, so the origin lies half a unit times scale 2 before it: 10
    // - 1 = 9 and 0 - 1 = -1.
    EXPECT_EQ(place(0, 0), (std::pair<f32, f32>(9, -1)));
    EXPECT_EQ(uniform("mvMat")[13], m[13] + 1);
    // A shader without "modelMat" and "inverseModelMat" receives only "mvMat".
    Shader other;
    const UniformDesc only[] = {{"mvMat", 0, 16}, {"projMat", 0, 16}};
    setShaderInputInRenderer(&renderer, &other, VERTEX_POS3_UV_RGB_NORMAL, only, 2);
    bindShaderInRenderer(&renderer, &other);
    drawModel(model, view);
    EXPECT_NE(recordedUniform(&renderer, &other, "mvMat"), nullptr);
    EXPECT_EQ(recordedUniform(&renderer, &other, "modelMat"), nullptr);
    EXPECT_EQ(recordedUniform(&renderer, &other, "inverseModelMat"), nullptr);
    EXPECT_EQ(recordedUniform(&renderer, &other, "projMat"), nullptr);
    // TearDown releases just the fixture's own shader, so this local one is released here.
    cleanupShaderInRenderer(&renderer, &other);
}

}  // namespace
