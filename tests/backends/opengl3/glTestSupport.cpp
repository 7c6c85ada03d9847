#include "glTestSupport.h"

#include "engine/core/programState.h"
#include "engine/core/windowProcedure.h"
#include "engine/render/programRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <string.h>

TOVRIC_PROGRAM_RENDERER(testRenderer);
TestGL testGL;

RendererSettings defaultTestSettings() { return {1280, 720, 32, 60, WINDOWED}; }

namespace {

std::mutex boxMutex;
std::string closedBoxes;

BOOL CALLBACK closeOwnMessageBox(HWND hwnd, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (process != GetCurrentProcessId() || wcscmp(className, L"#32770") != 0) return TRUE;
    wchar_t text[256] = {};
    // A box still being set up has no text yet: leave it to the next round.
    if (!IsWindowVisible(hwnd) || GetDlgItemTextW(hwnd, 0xFFFF, text, 256) == 0) return TRUE;
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(boxMutex);
        if (!closedBoxes.empty()) closedBoxes += "|";
        closedBoxes += utf8;
    }
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void startMessageBoxWatcher() {
    std::thread([] {
        for (;;) {
            EnumWindows(closeOwnMessageBox, 0);
            Sleep(50);
        }
    }).detach();
}

template <typename Function>
void fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
    ASSERT_NE(function, nullptr) << name;
}

void loadTestGL() {
    fetch(testGL.getUniformfv, "glGetUniformfv");
    fetch(testGL.getUniformiv, "glGetUniformiv");
    fetch(testGL.getUniformuiv, "glGetUniformuiv");
    fetch(testGL.getBufferSubData, "glGetBufferSubData");
    fetch(testGL.getBufferParameteriv, "glGetBufferParameteriv");
    fetch(testGL.isBuffer, "glIsBuffer");
    fetch(testGL.getCompressedTexImage, "glGetCompressedTexImage");
    fetch(testGL.getVertexAttribiv, "glGetVertexAttribiv");
    fetch(testGL.getAttachedShaders, "glGetAttachedShaders");
    fetch(testGL.isFramebuffer, "glIsFramebuffer");
    fetch(testGL.getShaderSource, "glGetShaderSource");
    fetch(testGL.getSwapInterval, "wglGetSwapIntervalEXT");
}

}  // namespace

std::string takeClosedMessageBoxes() {
    std::lock_guard<std::mutex> lock(boxMutex);
    std::string boxes = closedBoxes;
    closedBoxes.clear();
    return boxes;
}

Renderer* startTestRenderer(const RendererSettings& settings) {
    static bool started = false;
    static bool ready = false;
    static RendererSettings startedWith;
    if (started && memcmp(&startedWith, &settings, sizeof(settings)) != 0) {
        ADD_FAILURE() << "the backend started with other settings in this process; run this test on its own";
        return nullptr;
    }
    if (!started) {
        startedWith = settings;
        started = true;
        startMessageBoxWatcher();
        // The engine's window procedure keeps the window record's rectangle and the
        // program's settings up to date and passes size changes on.
        programRenderer = &testRenderer;
        rendererSettings = settings;
        registerWndProc(wndProc);
        ready = initRenderer(&testRenderer, rendererSettings, "Game");
        if (ready) {
            loadTestGL();
            pumpMessages();
        }
    }
    EXPECT_TRUE(ready) << "initRenderer failed";
    return ready ? &testRenderer : nullptr;
}

bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms, u32 uniformCount) {
    *shader = Shader{};
    if (!loadShaderFromSourceInRenderer(r, shader, source)) return false;
    setShaderInputInRenderer(r, shader, format, uniforms, uniformCount);
    return compileShaderInRenderer(r, shader);
}

Rgba readPixel(i32 x, i32 y) {
    Rgba pixel = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

