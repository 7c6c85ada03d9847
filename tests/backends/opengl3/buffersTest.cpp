// Vertex-input, index and plain buffers: handle reuse and buffer contents, read
// back from the GL buffer objects.
#include <gtest/gtest.h>

#include <vector>

#include "glTestSupport.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// Format 3 is three floats (12 bytes) per vertex.
const VertexFormat POSITIONS = 3;

// Each value is one more than the last, so a float stored at the wrong place or left over from an
// earlier upload shows up in a comparison. floats(3, 50) gives 50, 51, 52. Small whole numbers are
// exact in a float, so the tests can compare with EXPECT_EQ.
std::vector<f32> floats(u32 count, f32 first) {
    std::vector<f32> values(count);
    for (u32 i = 0; i < count; ++i) values[i] = first + f32(i);
    return values;
}

// Goes through GL_COPY_READ_BUFFER so that the GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER
// bindings stay as the backend left them; the tests read those bindings to learn GL buffer names.
// A query that fails leaves -1, which no real size equals.
GLint bufferSize(GLuint buffer) {
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = -1;
    testGL.getBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    return size;
}

// The count is in elements of T, not bytes. A range beyond the store makes GL raise an error and
// copy nothing, so the result stays all zeros. The copy-read target again leaves the vertex and
// index bindings alone.
template <typename T>
std::vector<T> bufferContents(GLuint buffer, u32 count) {
    std::vector<T> values(count);
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    testGL.getBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(count * sizeof(T)), values.data());
    return values;
}

class OpenGLBuffers : public OpenGLTest {
protected:
    // With both counts at zero there is no freed handle to pop, so the next creations extend the
    // lists. Tests that expect consecutive handles or an exact free count rely on this.
    void prepare() override {
        r->freeVertexInputBufferCount = 0;
        r->freeIndexBufferCount = 0;
    }
    // Creates a vertex-input buffer and returns its handle and the GL buffer it bound.
    u32 createVertices(u32 vertexCount, f32 first, GLuint* buffer) {
        const std::vector<f32> data = floats(vertexCount * 3, first);
        // The GL name is not returned by the renderer. It is read from the array-buffer binding
        // straight after creation, so no other bind may come between the two calls.
        const u32 handle = createVertexInputBufferInRenderer(r, vertexCount, data.data(), POSITIONS);
        *buffer = GLuint(glInteger(GL_ARRAY_BUFFER_BINDING));
        return handle;
    }
};

TEST_F(OpenGLBuffers, ADeletedVertexHandleComesBackWithItsBufferName) {
    GLuint buffer = 0;
    const u32 handle = createVertices(4, 1.0f, &buffer);
    EXPECT_EQ(bufferSize(buffer), 4 * 12);
    EXPECT_EQ(bufferContents<f32>(buffer, 12), floats(12, 1.0f));

    deleteVertexInputBufferInRenderer(r, handle);
    // Deleting drops the storage to zero bytes but keeps the GL name alive, which lets the handle
    // and its buffer be handed out again as a pair.
    EXPECT_EQ(bufferSize(buffer), 0);
    EXPECT_TRUE(testGL.isBuffer(buffer));

    GLuint again = 0;
    // Starts at 50 instead of 1, so contents surviving from the first creation could not pass for
    // the new ones.
    EXPECT_EQ(createVertices(2, 50.0f, &again), handle);
    EXPECT_EQ(again, buffer);
    EXPECT_EQ(bufferContents<f32>(buffer, 6), floats(6, 50.0f));
}

TEST_F(OpenGLBuffers, ReleasedHandlesComeBackLastInFirstOut) {
    GLuint buffer;
    const u32 a = createVertices(1, 0.0f, &buffer);
    const u32 b = createVertices(1, 0.0f, &buffer);
    const u32 c = createVertices(1, 0.0f, &buffer);
    // Nothing is on the free stack yet, so the three handles are consecutive.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    deleteVertexInputBufferInRenderer(r, a);
    deleteVertexInputBufferInRenderer(r, c);
    // c was released last and is popped first, then a. The third creation finds the stack empty
    // and takes the next new handle, c + 1.
    EXPECT_EQ(createVertices(1, 0.0f, &buffer), c);
    EXPECT_EQ(createVertices(1, 0.0f, &buffer), a);
    EXPECT_EQ(createVertices(1, 0.0f, &buffer), c + 1);
}

TEST_F(OpenGLBuffers, UpdatesKeepTheHandleAndGrowTheStoreOnlyWhenNeeded) {
    GLuint buffer = 0;
    const u32 handle = createVertices(100, 0.0f, &buffer);
    EXPECT_EQ(bufferSize(buffer), 1200);

    std::vector<f32> fifty = floats(150, 1000.0f);
    // 50 vertices need 600 bytes and the store has 1200, so it is written in place and not shrunk.
    // Only the first 150 floats are compared; what follows them is outside this check.
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, handle, 50, fifty.data(), POSITIONS), handle);
    EXPECT_EQ(bufferSize(buffer), 1200);
    EXPECT_EQ(bufferContents<f32>(buffer, 150), fifty);

    std::vector<f32> twoHundred = floats(600, 2000.0f);
    // 200 vertices need 2400 bytes, more than the 1200 there, so the store is made anew under the
    // same handle and the same GL name.
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, handle, 200, twoHundred.data(), POSITIONS), handle);
    EXPECT_EQ(bufferSize(buffer), 2400);
    EXPECT_EQ(bufferContents<f32>(buffer, 600), twoHundred);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    std::vector<f32> hundredFifty = floats(450, 3000.0f);
    // 150 vertices need 1800 bytes, which fit in the grown store, so the size stays 2400.
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, handle, 150, hundredFifty.data(), POSITIONS), handle);
    EXPECT_EQ(bufferSize(buffer), 2400);
    EXPECT_EQ(bufferContents<f32>(buffer, 450), hundredFifty);
}

TEST_F(OpenGLBuffers, AnUpdateThatFitsKeepsTheRecordedFormat) {
    GLuint buffer = 0;
    const u32 handle = createVertices(10, 0.0f, &buffer);
    const std::vector<f32> data = floats(8, 0.0f);
    updateVertexInputBufferInRenderer(r, handle, 1, data.data(), VERTEX_POS2_UV_RGBA);  // 32 bytes fit in 120
    // The data came in another format, but the record still holds the one given at creation.
    // Callers cannot change a buffer's format through an update that fits.
    EXPECT_EQ(backendState(r).vertexInputBuffers[handle].format, POSITIONS);
}

TEST_F(OpenGLBuffers, UpdatingFromAVertexWritesAtItsOffset) {
    GLuint buffer = 0;
    const u32 handle = createVertices(4, 0.0f, &buffer);
    const std::vector<f32> two = {-1, -2, -3, -4, -5, -6};
    // Vertex 1 starts at byte 12, which is float 3. Two vertices replace floats 3 to 8, so the
    // result is 0, 1, 2, -1, -2, -3, -4, -5, -6, 9, 10, 11, with both ends untouched.
    EXPECT_EQ(updateVertexInputBufferFromIndexInRenderer(r, handle, 1, 2, two.data(), POSITIONS), handle);
    std::vector<f32> expected = floats(12, 0.0f);
    std::copy(two.begin(), two.end(), expected.begin() + 3);
    EXPECT_EQ(bufferContents<f32>(buffer, 12), expected);
}

TEST_F(OpenGLBuffers, IndexBuffersAreStoredBoundAndReused) {
    const std::vector<u32> indices = {0, 1, 2, 2, 1, 3};
    const u32 handle = createIndexBufferInRendererWithData(r, 6, indices.data());
    // Creation leaves the new buffer on the element binding, which is where its GL name comes
    // from. boundIndexBuffer records the renderer's handle, not that name.
    const GLuint buffer = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    EXPECT_EQ(r->boundIndexBuffer, handle);
    EXPECT_EQ(bufferSize(buffer), 24);
    EXPECT_EQ(bufferContents<u32>(buffer, 6), indices);

    const std::vector<u32> more = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    // Nine indices take 36 bytes against the 24 stored, so this update has to grow the store while
    // handle and GL name stay the same.
    EXPECT_EQ(updateIndexBufferInRenderer(r, handle, 9, more.data()), handle);
    EXPECT_EQ(bufferSize(buffer), 36);
    EXPECT_EQ(bufferContents<u32>(buffer, 9), more);

    // Puts a second buffer on the element binding, so the deletion below can be seen to leave that
    // binding alone.
    const u32 other = createIndexBufferInRendererWithData(r, 3, indices.data());
    const GLuint otherBuffer = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    // Dropping a store goes through GL_ARRAY_BUFFER and leaves the element binding.
    deleteIndexBufferInRenderer(r, handle);
    EXPECT_EQ(bufferSize(buffer), 0);
    EXPECT_EQ(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), otherBuffer);
    // As with vertex buffers, the freed handle returns together with its old GL name.
    EXPECT_EQ(createIndexBufferInRendererWithData(r, 3, indices.data()), handle);
    EXPECT_EQ(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), buffer);
    EXPECT_NE(other, handle);
}

TEST_F(OpenGLBuffers, AnIndexBufferMadeWithoutDataGetsItsStoreOnTheFirstUpdate) {
    const u32 handle = createIndexBufferInRenderer(r, 3);
    const std::vector<u32> indices = {4, 5, 6};
    EXPECT_EQ(updateIndexBufferInRenderer(r, handle, 3, indices.data()), handle);
    // Read after the update and not after the creation, because it is the update that is expected
    // to leave the buffer bound.
    const GLuint buffer = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    EXPECT_EQ(bufferSize(buffer), 12);
    EXPECT_EQ(bufferContents<u32>(buffer, 3), indices);
    EXPECT_EQ(r->boundIndexBuffer, handle);
}

TEST_F(OpenGLBuffers, BindingAnIndexBufferIsSkippedWhenItIsBoundAlready) {
    const std::vector<u32> indices = {0, 1, 2};
    const u32 a = createIndexBufferInRendererWithData(r, 3, indices.data());
    const GLuint bufferA = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    const u32 b = createIndexBufferInRendererWithData(r, 3, indices.data());
    // Creating b made it the bound buffer, so this call has to do a real bind.
    bindIndexBufferInRenderer(r, a);
    EXPECT_EQ(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), bufferA);
    EXPECT_EQ(r->boundIndexBuffer, a);

    // Unbinds directly in GL while the renderer's record still says a. If the next call really
    // bound the buffer the binding would not stay 0, so a 0 proves the call was skipped.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    bindIndexBufferInRenderer(r, a);
    EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    // Binding b changes the record, so the following bind of a is real again.
    bindIndexBufferInRenderer(r, b);
    bindIndexBufferInRenderer(r, a);
    EXPECT_EQ(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), bufferA);
}

TEST_F(OpenGLBuffers, PlainBuffersAreFilledByTheirOwnIndex) {
    // A vertex-input buffer whose handle equals the plain index must stay untouched.
    GLuint vertexBuffer = 0;
    const u32 vertexHandle = createVertices(2, 7.0f, &vertexBuffer);
    // Plain and vertex-input buffers are numbered separately. This loop raises the plain index to
    // at least the vertex handle, and the next raises the vertex handle if the plain one went past
    // it. From 2 and 5, say, vertex buffers are made until 5. vertexBuffer then names the buffer
    // with the shared number.
    u32 plain = createBufferInRenderer(r);
    while (plain < vertexHandle) plain = createBufferInRenderer(r);
    u32 vertexSameIndex = vertexHandle;
    while (vertexSameIndex < plain) vertexSameIndex = createVertices(2, 7.0f, &vertexBuffer);
    ASSERT_EQ(vertexSameIndex, plain);

    const std::vector<f32> data = {1.5f, 2.5f, 3.5f};
    sendDataToBufferInRenderer(r, plain, data.data(), 3);
    const GLuint plainBuffer = GLuint(glInteger(GL_ARRAY_BUFFER_BINDING));
    EXPECT_NE(plainBuffer, vertexBuffer);
    EXPECT_EQ(bufferContents<f32>(plainBuffer, 3), data);
    EXPECT_EQ(bufferContents<f32>(vertexBuffer, 6), floats(6, 7.0f));

    // The count is in floats: two take 8 bytes. The store shrinks from 12 to 8, unlike a
    // vertex-input update, which keeps a larger store.
    sendVerticesToBufferInRenderer(r, plain, data.data(), 2);
    EXPECT_EQ(bufferSize(plainBuffer), 8);

    const std::vector<u32> indices = {3, 2, 1};
    const u32 plainIndices = createVertexBufferInRenderer(r);
    // Both creation calls number their buffers from the same list.
    EXPECT_EQ(plainIndices, plain + 1);
    sendIndicesToBufferInRenderer(r, plainIndices, indices.data(), 3);
    const GLuint indexBuffer = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    EXPECT_EQ(bufferContents<u32>(indexBuffer, 3), indices);
    // A plain buffer now sits on the element binding, and it has no index-buffer handle. The
    // record is cleared so that a later bind of an index buffer is not skipped by mistake.
    EXPECT_EQ(r->boundIndexBuffer, RENDERER_NO_HANDLE);

    // Deleting a plain buffer deletes its GL name too, and its index is not handed out again: the
    // next creation continues the list.
    deleteBufferInRenderer(r, plain);
    EXPECT_FALSE(testGL.isBuffer(plainBuffer));
    EXPECT_EQ(createBufferInRenderer(r), plainIndices + 1);
}

TEST_F(OpenGLBuffers, BindingAVertexBufferByNameIsSkippedWhenRecorded) {
    GLuint buffer = 0;
    createVertices(1, 0.0f, &buffer);
    // Takes a GL buffer name, not a handle, and boundVertexBuffer stores that name.
    bindVertexBufferInRenderer(r, buffer);
    EXPECT_EQ(r->boundVertexBuffer, buffer);
    // Same trick as for index buffers: the binding is cleared behind the renderer's back, so a 0
    // afterwards shows the second call did nothing.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    bindVertexBufferInRenderer(r, buffer);
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), 0);

    // Any other bind of GL_ARRAY_BUFFER forgets the record.
    GLuint other = 0;
    createVertices(1, 0.0f, &other);
    EXPECT_EQ(r->boundVertexBuffer, RENDERER_NO_HANDLE);
    bindVertexBufferInRenderer(r, buffer);
    EXPECT_EQ(GLuint(glInteger(GL_ARRAY_BUFFER_BINDING)), buffer);
}

// A handle deleted twice goes on its free stack once, so the next two creations
// have two owners with two handles.
TEST_F(OpenGLBuffers, ASecondDeleteOfAHandleIsIgnored) {
    GLuint buffer;
    const u32 vertices = createVertices(1, 0.0f, &buffer);
    deleteVertexInputBufferInRenderer(r, vertices);
    deleteVertexInputBufferInRenderer(r, vertices);
    EXPECT_EQ(r->freeVertexInputBufferCount, 1u);
    const u32 firstVertices = createVertices(1, 0.0f, &buffer);
    // The first creation emptied the stack, so this one needs a new handle. A doubled entry would
    // give both the same buffer.
    EXPECT_NE(createVertices(1, 0.0f, &buffer), firstVertices);

    const u32 indices[] = {0, 1, 2};
    const u32 withData = createIndexBufferInRendererWithData(r, 3, indices);
    const u32 withoutData = createIndexBufferInRenderer(r, 3);
    // withData is pushed first and withoutData second, so the creations below get them back in the
    // opposite order.
    for (u32 handle : {withData, withoutData}) {
        deleteIndexBufferInRenderer(r, handle);
        deleteIndexBufferInRenderer(r, handle);
    }
    EXPECT_EQ(r->freeIndexBufferCount, 2u);
    const u32 a = createIndexBufferInRendererWithData(r, 3, indices);
    const u32 b = createIndexBufferInRendererWithData(r, 3, indices);
    const u32 c = createIndexBufferInRendererWithData(r, 3, indices);
    EXPECT_EQ(a, withoutData);
    EXPECT_EQ(b, withData);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(OpenGLBuffers, AFullFreeStackDropsFurtherHandlesFromReuse) {
    std::vector<u32> handles;
    GLuint buffer;
    // The handles are all live at once, ten more than the free stack can hold.
    for (u32 i = 0; i < RENDERER_FREE_HANDLE_CAPACITY + 10; ++i) handles.push_back(createVertices(1, 0.0f, &buffer));
    for (u32 handle : handles) deleteVertexInputBufferInRenderer(r, handle);
    EXPECT_EQ(r->freeVertexInputBufferCount, RENDERER_FREE_HANDLE_CAPACITY);
    // The first RENDERER_FREE_HANDLE_CAPACITY deletions filled the stack and the last ten were
    // dropped, so its top is the handle deleted at position capacity - 1.
    EXPECT_EQ(createVertices(1, 0.0f, &buffer), handles[RENDERER_FREE_HANDLE_CAPACITY - 1]);
}

TEST_F(OpenGLBuffers, HandlesOutsideTheListsNameNothing) {
    // Five past the end of the list, so the handle was not issued. Updates answer
    // RENDERER_NO_HANDLE, and a delete must not push it, or a later creation would hand out a slot
    // that does not exist.
    const u32 unknown = backendState(r).vertexInputBuffers.count + 5;
    const std::vector<f32> data = floats(3, 0.0f);
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, unknown, 1, data.data(), POSITIONS), RENDERER_NO_HANDLE);
    EXPECT_EQ(updateVertexInputBufferFromIndexInRenderer(r, unknown, 0, 1, data.data(), POSITIONS), RENDERER_NO_HANDLE);
    deleteVertexInputBufferInRenderer(r, unknown);
    EXPECT_EQ(r->freeVertexInputBufferCount, 0u);
    const u32 unknownIndices = backendState(r).indexBuffers.count + 5;
    const u32 indices[] = {0, 1, 2};
    EXPECT_EQ(updateIndexBufferInRenderer(r, unknownIndices, 3, indices), RENDERER_NO_HANDLE);
    deleteIndexBufferInRenderer(r, unknownIndices);
    EXPECT_EQ(r->freeIndexBufferCount, 0u);
    // Nothing is returned to compare; the call has to come back without touching a buffer.
    sendDataToBufferInRenderer(r, backendState(r).legacyBuffers.count + 5, data.data(), 3);
}

}  // namespace
