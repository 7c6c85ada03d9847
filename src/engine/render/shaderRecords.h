#pragma once
// The names in a Shader's uniform (and Direct3D 12 attribute) arrays are the
// backend's own malloc'd copies, so that the caller's texts may go once
// setShaderInputInRenderer returns. Every backend copies, finds and frees them
// here, so that none of them drifts from the others.
#include <stdlib.h>
#include <string.h>

#include "engine/render/rendererTypes.h"

// A malloc'd copy of the text; null for null text or when memory runs out.
inline char* copyShaderName(const char* text) {
    if (!text) return nullptr;
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (copy) memcpy(copy, text, size);
    return copy;
}

// Frees an array of records, each owning the name its `name` member points to,
// and leaves it empty.
template <typename Record>
inline void freeNamedRecords(Record*& records, u32& count, char* Record::*name) {
    if (records) {
        for (u32 i = 0; i < count; ++i) free(records[i].*name);
        free(records);
    }
    records = nullptr;
    count = 0;
}

inline void freeShaderUniforms(Shader* shader) {
    freeNamedRecords(shader->uniforms, shader->uniformCount, &ShaderUniform::name);
}

// The first uniform declared under the name; null for a null shader or name or
// when no uniform has it.
inline const ShaderUniform* shaderUniformNamed(const Shader* shader, const char* name) {
    if (!shader || !name || !shader->uniforms) return nullptr;
    for (u32 i = 0; i < shader->uniformCount; ++i) {
        const ShaderUniform& uniform = shader->uniforms[i];
        if (uniform.name && strcmp(uniform.name, name) == 0) return &uniform;
    }
    return nullptr;
}
