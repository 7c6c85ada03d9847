// HLSL compilation with the compiler's messages reported.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "backends/d3d12/backendState.h"

// The compiler's message goes where a developer looks: the debugger and stderr.
static void reportCompileError(const char* stage, ID3DBlob* error) {
    char header[64];
    snprintf(header, sizeof(header), "%s failed to compile:\n", stage);
    OutputDebugStringA(header);
    fputs(header, stderr);
    if (!error) return;
    const size_t size = error->GetBufferSize();
    char* text = static_cast<char*>(malloc(size + 1));
    if (!text) return;
    memcpy(text, error->GetBufferPointer(), size);
    text[size] = '\0';
    OutputDebugStringA(text);
    fputs(text, stderr);
    free(text);
}

bool compileHlsl(const char* source, size_t size, const char* sourceName, const char* entry, const char* target,
                 ComRef<ID3DBlob>& out) {
    out.Reset();
    ComRef<ID3DBlob> error;
    const HRESULT result = D3DCompile(source, size, sourceName, nullptr, nullptr, entry, target, 0, 0, &out,
                                      &error);
    if (FAILED(result) || !out) {
        out.Reset();
        reportCompileError(sourceName, error.Get());
        return false;
    }
    return true;
}

