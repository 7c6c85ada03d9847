#pragma once
// What the Direct3D 12 backend's tests share: one started backend per test
// process, and frames and textures read back from the GPU.
#include <functional>
#include <string>
#include <vector>

#include "backends/d3d12/backendState.h"
#include "messageBoxWatcher.h"
#include "messagePump.h"
#include "readBack.h"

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

// Starts the message-box watcher and the failing of tests on resource-state
// violations, registers the engine's window procedure and runs initRenderer on
// testRenderer with the settings and the title "Game".
bool startBackend(const RendererSettings& settings = defaultTestSettings());

// Whether the class "TovricWindowClass" is registered for the program.
bool windowClassRegistered();

// Copies one subresource at once on a list of its own, executed and awaited
// on the backend's direct queue (for textures, between frames or inside one).
ReadBackCopy readSubresourceNow(Renderer* r, ID3D12Resource* resource, u32 subresource,
                                D3D12_RESOURCE_STATES state);

// Records copies of the back buffer and the depth buffer as the frame's draws
// left them, ends the frame (submit, present, wait) and opens the next one.
FrameCopy finishFrameAndReadBack(Renderer* r);

// Clears, lets draw() record, and ends the frame: once to size the constant
// ring (a run's first draws are skipped), once to read back.
FrameCopy drawTwiceAndReadBack(Renderer* r, const std::function<void()>& draw);

// loadShaderFromSourceInRenderer, setShaderInputInRenderer and
// compileShaderInRenderer on a fresh record that draws both sides (the tests'
// quads lie flat on the screen); a test that wants culling sets the cull mode
// afterwards. True when all succeeded.
bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms = nullptr, u32 uniformCount = 0);

// The whole text of a file read in text mode (line ends as "\n"), or an empty
// one when it cannot be read.
std::string fileText(const std::string& path);
