// HLSL compilation with the compiler's messages reported.
#include <stdio.h>

#include "backends/d3d12/shaders.h"
#include "backends/win32/shaderMessages.h"

bool compileHlsl(const char* source, size_t size, const char* sourceName, const char* entry, const char* target,
                 ComRef<ID3DBlob>& out) {
    out.Reset();
    ComRef<ID3DBlob> error;
    // No macros and no include handler are passed, so a source must carry its own definitions and
    // cannot use #include.
    const HRESULT result = D3DCompile(source, size, sourceName, nullptr, nullptr, entry, target, 0, 0, &out,
                                      &error);
    // Success without a blob also counts as failure, and out is left empty then, so callers never
    // see a partial result.
    if (FAILED(result) || !out) {
        out.Reset();
        char heading[64];
        snprintf(heading, sizeof(heading), "%s failed to compile", sourceName);
        // The compiler may give no message blob; the report then gets null with size 0.
        reportShaderMessage(heading, error ? static_cast<const char*>(error->GetBufferPointer()) : nullptr,
                            error ? error->GetBufferSize() : 0);
        return false;
    }
    return true;
}
