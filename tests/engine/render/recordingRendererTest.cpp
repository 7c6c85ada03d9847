// The recording backend keeps the interface's handle rules, so that engine and
// game tests can rely on it in place of a GPU backend.
#include <gtest/gtest.h>

#include "engine/math/vectors.h"
#include "engine/render/programRenderer.h"
#include "recordingRenderer.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// Drives the recording backend through the same functions a game calls, then reads the results
// from the Renderer record, the backend's internal records and the log of recorded calls. The
// fixture starts each test with a fresh 1280x720 windowed renderer and clears the recording again
// afterwards, so handles and shader slots count from 0 each time. The tests cover how handles are
// given out, returned and reused, how uniform writes are bounded, and when resize callbacks run.
class Recording : public ::testing::Test {
protected:
    Renderer renderer = {};
    Renderer* r = &renderer;
    void SetUp() override {
        // The reset comes before initRenderer so that handles or calls left from earlier use
        // cannot shift the numbers the tests expect. If the ASSERT below fails, GoogleTest skips
        // the test body but still runs TearDown.
        resetRecordingRenderer(r);
        ASSERT_TRUE(initRenderer(r, RendererSettings{1280, 720, 32, 60, WINDOWED}, "test"));
    }
    void TearDown() override { resetRecordingRenderer(r); }
};

TEST_F(Recording, InitLeavesTheStateTheContractPromises) {
    EXPECT_EQ(r->width, 1280u);
    EXPECT_EQ(r->height, 720u);
    // The initial scissor covers the whole window in left, top, right, bottom order, so the height
    // is in element 1 and the width in element 2.
    EXPECT_EQ(r->scissor[1], 720);
    EXPECT_EQ(r->scissor[2], 1280);
    EXPECT_EQ(r->currentShader, nullptr);
    EXPECT_EQ(r->boundIndexBuffer, RENDERER_NO_HANDLE);
    EXPECT_FALSE(r->backBuffersResized);
    EXPECT_TRUE(isDepthTestEnabledInRenderer(r));
    EXPECT_TRUE(isDepthMaskEnabledInRenderer(r));
}

TEST_F(Recording, DeletedVertexInputHandlesComeBackLastInFirstOut) {
    // One vertex of this format takes 11 floats: 3 position, 2 texture coordinates, 3 colour and 3
    // normal.
    const f32 vertex[11] = {};
    const u32 a = createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL);
    const u32 b = createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL);
    const u32 c = createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(c, 2u);
    deleteVertexInputBufferInRenderer(r, a);
    deleteVertexInputBufferInRenderer(r, b);
    // Handles 0 and 1 were pushed in that order, so 1 (b) is popped first and then 0 (a). With the
    // stack empty again, the third create appends a new record, which gets 3 because 0 to 2 are
    // taken.
    EXPECT_EQ(createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL), b);
    EXPECT_EQ(createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL), a);
    EXPECT_EQ(createVertexInputBufferInRenderer(r, 1, vertex, VERTEX_POS3_UV_RGB_NORMAL), 3u);
}

TEST_F(Recording, ASecondDeleteOfAHandleIsIgnored) {
    const f32 data[3] = {1, 2, 3};
    const u32 vertices = createVertexInputBufferInRenderer(r, 1, data, VERTEX_POS3);
    deleteVertexInputBufferInRenderer(r, vertices);
    deleteVertexInputBufferInRenderer(r, vertices);
    const u32 first = createVertexInputBufferInRenderer(r, 1, data, VERTEX_POS3);
    // Had the second delete pushed the handle again, both creates would pop the same number and
    // two owners would write into one buffer. The index buffers below follow the same rule.
    EXPECT_NE(createVertexInputBufferInRenderer(r, 1, data, VERTEX_POS3), first);

    const u32 indices[3] = {0, 1, 2};
    const u32 ib = createIndexBufferInRendererWithData(r, 3, indices);
    deleteIndexBufferInRenderer(r, ib);
    deleteIndexBufferInRenderer(r, ib);
    const u32 firstIndices = createIndexBufferInRendererWithData(r, 3, indices);
    EXPECT_NE(createIndexBufferInRendererWithData(r, 3, indices), firstIndices);
}

TEST_F(Recording, UpdatesThatOutgrowTheBufferKeepTheHandle) {
    const f32 small[3] = {1, 2, 3};
    const f32 large[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const u32 handle = createVertexInputBufferInRenderer(r, 1, small, VERTEX_POS3);
    // Callers store the handle, so growing from 3 floats to 9 has to remake the storage under the
    // same number. The make count of 2 is the create plus this growth, and the empty free stack
    // shows that the handle was not released on the way.
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, handle, 3, large, VERTEX_POS3), handle);
    EXPECT_EQ(r->internal->vertexInputBuffers[handle].makes, 2u);
    EXPECT_EQ(r->internal->vertexInputBuffers[handle].floats.size(), 9u);
    EXPECT_EQ(r->freeVertexInputBufferCount, 0u);

    const u32 indices[6] = {0, 1, 2, 2, 1, 0};
    const u32 ib = createIndexBufferInRendererWithData(r, 3, indices);
    EXPECT_EQ(updateIndexBufferInRenderer(r, ib, 6, indices), ib);
    EXPECT_EQ(r->internal->indexBuffers[ib].indices.size(), 6u);
    EXPECT_EQ(r->freeIndexBufferCount, 0u);
}

TEST_F(Recording, TexturesAreCreatedForEmptyRecordsAndReused) {
    u32 first = RENDERER_NO_HANDLE, second = RENDERER_NO_HANDLE;
    // The id is passed by address: when it holds RENDERER_NO_HANDLE the call creates a texture and
    // writes the new handle back. The two ids must differ, or two records would share one texture.
    setTextureWrapModeInRenderer(r, &first, WRAP_REPEAT);
    setTextureWrapModeInRenderer(r, &second, WRAP_REPEAT);
    EXPECT_NE(first, RENDERER_NO_HANDLE);
    EXPECT_NE(second, RENDERER_NO_HANDLE);
    EXPECT_NE(first, second);
    pushFreeTextureDescriptorInRenderer(r, first);
    const u32 again = uploadTextureInRenderer(r, nullptr, 0, 4, 4, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 1,
                                              PIXEL_FORMAT_R8, RENDERER_NO_HANDLE);
    EXPECT_EQ(again, first);
    // Passing an existing handle updates that texture in place, here from 4x4 to 8x8, and returns
    // the same number.
    EXPECT_EQ(uploadTextureInRenderer(r, nullptr, 0, 8, 8, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 1,
                                      PIXEL_FORMAT_R8, again),
              again);
}

TEST_F(Recording, ReleasingATextureRecordGivesItsHandleBack) {
    // The Texture destructor is given no renderer, so its release goes through programRenderer.
    // The global is pointed at the fixture's renderer while the records die, then restored for
    // whatever runs next.
    Renderer* saved = programRenderer;
    programRenderer = r;
    u32 handle;
    {
        Texture texture;
        texture.id = uploadTextureInRenderer(r, nullptr, 0, 4, 4, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 1,
                                             PIXEL_FORMAT_R8, texture.id);
        handle = texture.id;
        // The cast selects the move constructor, which takes the id and leaves RENDERER_NO_HANDLE
        // behind. Without that, both destructors would give back the same handle.
        Texture moved(static_cast<Texture&&>(texture));
        EXPECT_EQ(texture.id, RENDERER_NO_HANDLE);
        EXPECT_EQ(moved.id, handle);
    }
    programRenderer = saved;
    // Calling back() on an empty vector is undefined, hence the ASSERT. Since moved is destroyed
    // before texture, finding its release as the last call also shows that the emptied texture
    // recorded nothing after it.
    ASSERT_FALSE(recordedCalls().empty());
    EXPECT_EQ(recordedCalls().back().name, "pushFreeTextureDescriptorInRenderer");
    EXPECT_EQ(recordedCalls().back().args, std::to_string(handle));
}

TEST_F(Recording, ShaderSlotsAreAppendedAndUniformsKeptInsideTheirDeclaredSize) {
    Shader a, b;
    // The last number is the declared size in floats: 16 for a 4x4 matrix, 8 single radii, and 24
    // for 8 centres of 3 floats.
    const UniformDesc uniforms[] = {{"projMat", 0, 16}, {"sphereRadii", 0, 8}, {"sphereCenters", 0, 24}};
    loadShaderFromSourceInRenderer(r, &a, "#version 130\n");
    setShaderInputInRenderer(r, &b, VERTEX_POS2_UV_RGBA, uniforms, 3);
    EXPECT_EQ(a.slot, 0u);
    EXPECT_EQ(b.slot, 1u);
    ASSERT_EQ(b.uniformCount, 3u);
    EXPECT_STREQ(b.uniforms[1].name, "sphereRadii");

    bindShaderInRenderer(r, &b);
    EXPECT_EQ(r->currentShader, &b);
    // Offsets are in bytes. For floats, 12 / 4 gives element 3, recorded as "sphereRadii[3]"; a
    // Vector3D takes 12 bytes, so 12 * 7 is element 7, the last one inside the 24 floats, and 12 *
    // 8 falls outside and is dropped.
    sendFloatToShaderOInRenderer(r, &b, "sphereRadii", 2.5f, 12);
    sendFloatToShaderOInRenderer(r, &b, "sphereRadii", 9.0f, 32); // element 8: past the 8 declared
    sendVector3DToShaderOInRenderer(r, &b, "sphereCenters", Vector3D(1, 2, 3), 12 * 7);
    sendVector3DToShaderOInRenderer(r, &b, "sphereCenters", Vector3D(1, 2, 3), 12 * 8);
    sendFloatToShaderInRenderer(r, &b, "unknown", 1.0f);

    const RecordedUniform* radius = recordedUniform(r, &b, "sphereRadii[3]");
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->floats, std::vector<f32>{2.5f});
    EXPECT_EQ(recordedUniform(r, &b, "sphereRadii[8]"), nullptr);
    EXPECT_NE(recordedUniform(r, &b, "sphereCenters[7]"), nullptr);
    EXPECT_EQ(recordedUniform(r, &b, "sphereCenters[8]"), nullptr);
    EXPECT_EQ(recordedUniform(r, &b, "unknown"), nullptr);

    f32 joints[16 * 3] = {};
    sendSkeletonToShaderInRenderer(r, &b, "projMat", joints, 3); // 48 floats into a 16-float uniform
    EXPECT_EQ(recordedUniform(r, &b, "projMat")->floats.size(), 16u);
    cleanupShaderInRenderer(r, &b);
    cleanupShaderInRenderer(r, &a);
    EXPECT_EQ(b.slot, RENDERER_NO_HANDLE);
}

struct CallbackLog {
    std::vector<std::string> calls;
};

// Each Id makes a distinct function, so the callbacks can be told apart although they share one
// log pointer.
template <int Id>
void logResize(void* userData, u32 width, u32 height) {
    static_cast<CallbackLog*>(userData)->calls.push_back(std::to_string(Id) + ":" + std::to_string(width) + "x" +
                                                        std::to_string(height));
}

TEST_F(Recording, ResizeCallbacksRunOnceAtTheNextFrameWithTheLastSize) {
    CallbackLog log;
    registerForOnResizeInRenderer(r, logResize<1>, &log);
    registerForOnResizeInRenderer(r, logResize<2>, &log);
    registerForOnResizeInRenderer(r, logResize<3>, &log);
    // Removing the first of three leaves 3 running before 2, as if the last entry had filled the
    // gap. Callbacks therefore cannot count on running in registration order.
    unRegisterForOnResizeInRenderer(r, logResize<1>, &log);
    unRegisterForOnResizeInRenderer(r, logResize<1>, &log); // never registered now: nothing changes

    beginFrameInRenderer(r);
    EXPECT_TRUE(log.calls.empty());
    // A resize stores the new size and raises a flag; the callbacks wait for the next
    // beginFrameInRenderer. The second call overwrites 800x600, so each callback runs once, with
    // 640x480.
    resizeBackBuffersOnRenderer(r, 800, 600);
    resizeBackBuffersOnRenderer(r, 640, 480);
    beginFrameInRenderer(r);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"3:640x480", "2:640x480"}));
    EXPECT_FALSE(r->backBuffersResized);
}

TEST_F(Recording, ScissorIsStoredTopLeftBottomRight) {
    // The arguments come as left, bottom, right, top, and are stored as left, top, right, bottom,
    // so 20 and 220 trade places.
    setScissorOnRenderer(r, 10, 20, 110, 220);
    EXPECT_EQ(r->scissor[0], 10);
    EXPECT_EQ(r->scissor[1], 220);
    EXPECT_EQ(r->scissor[2], 110);
    EXPECT_EQ(r->scissor[3], 20);
}

} // namespace
