// Indexed triangle lists with 32-bit indices. No vertex array objects: every
// draw points the current shader's attributes into its vertex buffer again.
#include "backends/opengl3/buffers.h"
#include "backends/opengl3/shaderSlots.h"
#include "backends/opengl3/vertexLayouts.h"

static const void* byteOffset(u64 offset) { return reinterpret_cast<const void*>(uintptr_t(offset)); }

static bool setupVertexAttributes(Renderer* r, const Shader* shader, u32 vertexInput) {
    const VertexInputEntry* entry = vertexInputEntry(r, vertexInput);
    if (!entry) return false;
    bindArrayBuffer(r, entry->buffer);
    const GLsizei stride = GLsizei(vertexStride(entry->format));
    for (u32 i = 0; i < shader->attributeCount; ++i) {
        const VertexAttribute& attribute = shader->attributes[i];
        if (attribute.location < 0) continue;
        const GLuint location = GLuint(attribute.location);
        switch (attribute.kind) {
        case ATTRIBUTE_FLOAT:
            glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                                  byteOffset(attribute.offset));
            break;
        case ATTRIBUTE_INTEGER:
            glVertexAttribIPointer(location, attribute.components, GL_INT, stride, byteOffset(attribute.offset));
            break;
        case ATTRIBUTE_PACKED_BYTES:
            glVertexAttribPointer(location, attribute.components * 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  byteOffset(attribute.offset));
            break;
        default:
            break;
        }
    }
    return true;
}

// Steps shared by the draws that name their buffers; null when a handle names
// nothing or the shader has no linked program to draw with.
static const IndexBufferEntry* prepareDraw(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexInput) {
    ShaderSlot* slot = shaderSlotOf(r, shader);
    const IndexBufferEntry* entry = indexBufferEntry(r, indexBuffer);
    if (!slot || !slot->linked || !entry || !setupVertexAttributes(r, shader, vertexInput)) return nullptr;
    slot->lastIndexBuffer = indexBuffer;
    if (r->boundIndexBuffer != indexBuffer) bindElementBuffer(r, indexBuffer, *entry);
    return entry;
}

extern "C" void drawIndexedInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer) {
    const IndexBufferEntry* entry = prepareDraw(r, shader, indexBuffer, vertexBuffer);
    if (entry) glDrawElements(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT, nullptr);
}

extern "C" void drawIndexedSubIndexCountInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer,
                                                   u32 indexCount) {
    if (prepareDraw(r, shader, indexBuffer, vertexBuffer)) {
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, nullptr);
    }
}

extern "C" void drawIndexedSubIndexSetInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer,
                                                 u32 firstIndex, u32 indexCount) {
    if (prepareDraw(r, shader, indexBuffer, vertexBuffer)) {
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, byteOffset(u64(firstIndex) * 4));
    }
}

// The attribute pointers stay as the last draw left them; the index buffer is
// bound again only when something else took its place since.
extern "C" void drawIndexedWithPreviousBuffersInRenderer(Renderer* r, Shader* shader) {
    const ShaderSlot* slot = shaderSlotOf(r, shader);
    if (!slot || !slot->linked) return;
    const IndexBufferEntry* entry = indexBufferEntry(r, slot->lastIndexBuffer);
    if (!entry) return;
    if (r->boundIndexBuffer != slot->lastIndexBuffer) bindElementBuffer(r, slot->lastIndexBuffer, *entry);
    glDrawElements(GL_TRIANGLES, GLsizei(entry->indexCount), GL_UNSIGNED_INT, nullptr);
}
