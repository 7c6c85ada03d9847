#pragma once
// What the Direct3D 12 backend's tests share: one started backend per test
// process, and copies of render targets, depth buffers and textures read back
// from the GPU into memory, so that results come from Direct3D 12 itself.
#include <string>
#include <vector>

#include "backends/d3d12/backendState.h"

extern Renderer testRenderer;

// Windowed, 1280 x 720, 32 bits, 60 Hz.
RendererSettings defaultTestSettings();

// Makes a fresh folder under the test output folder (named after the running
// test) the current directory, so that log.txt lands there; returns its path.
std::string enterTestFolder();

// On first use in the process: enters the test folder, registers the engine's
// window procedure, starts the backend with the title "Game" and runs the
// program's start-up frame (clear to black, end, swap, begin). Later calls
// return the same Renderer. A frame is always open when it returns. Fails the
// calling test when initRenderer reports false.
Renderer* startTestRenderer(const RendererSettings& settings = defaultTestSettings());

// Registers the engine's window procedure and runs initRenderer on testRenderer
// with the settings and the title "Game", nothing more.
bool startBackend(const RendererSettings& settings = defaultTestSettings());

// Whether the class "TovricWindowClass" is registered for the program.
bool windowClassRegistered();

struct Rgba {
    u8 r, g, b, a;
};
bool operator==(const Rgba& a, const Rgba& b);
std::ostream& operator<<(std::ostream& out, const Rgba& pixel);

// One subresource copied into a read-back buffer. Readable once the list that
// recorded the copy has been executed and awaited.
struct ReadBackCopy {
    ComRef<ID3D12Resource> buffer;
    D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint;
    u32 rows;
    // Bytes of row y (0 is the top row), or null when the copy holds no such row.
    // The buffer is mapped on first use, after the GPU has written it.
    const u8* row(u32 y) const;
    mutable u8* mapped = nullptr;
};

// Records on `list` a copy of one subresource of `resource`, which is in
// `state` before and after.
ReadBackCopy recordCopy(ID3D12Device* device, ID3D12GraphicsCommandList* list, ID3D12Resource* resource,
                        u32 subresource, D3D12_RESOURCE_STATES state);

// Copies one subresource at once on a list of its own, executed and awaited
// on the backend's direct queue (for textures, between frames or inside one).
ReadBackCopy readSubresourceNow(Renderer* r, ID3D12Resource* resource, u32 subresource,
                                D3D12_RESOURCE_STATES state);

// Copies the back buffer and the depth buffer as the frame's draws left them,
// ends the frame (submit, present, wait) and opens the next one.
struct FrameCopy {
    ReadBackCopy color;
    ReadBackCopy depth;
    // Bottom-left origin, as the interface counts.
    Rgba pixel(u32 x, u32 y) const;
    f32 depthAt(u32 x, u32 y) const;
    u32 height;
};
FrameCopy finishFrameAndReadBack(Renderer* r);

// loadShaderFromSourceInRenderer, setShaderInputInRenderer and
// compileShaderInRenderer on a fresh record; true when all succeeded.
bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms = nullptr, u32 uniformCount = 0);

// Handles every waiting window message.
void pumpMessages();

// The whole text of a file, or an empty one when it cannot be read.
std::string fileText(const std::string& path);
