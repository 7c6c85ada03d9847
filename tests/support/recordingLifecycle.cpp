// The recording backend's lifecycle, frame, window and display functions.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "engine/render/freeHandles.h"
#include "engine/render/windowCaption.h"
#include "engine/render/windowTexts.h"
#include "recordingLog.h"

TOVRIC_RENDERER_FORM_USE(recordingRendererFormUse);

RecordingControl recordingControl;

namespace {
std::vector<RecordedCall> calls;
RendererWindowProcedure windowProcedure = nullptr;
} // namespace

void recordCall(const char* name) { calls.push_back({name, ""}); }

// The arguments are formatted at once, so the log keeps text and not the caller's pointers. Text
// beyond 255 characters is cut, which a long window title can reach.
void recordCall(const char* name, const char* format, ...) {
    char args[256];
    va_list list;
    va_start(list, format);
    vsnprintf(args, sizeof(args), format, list);
    va_end(list);
    calls.push_back({name, args});
}

// Creates the internal record on first use, so functions called before initRenderer find one too.
// The record then lives until resetRecordingRenderer deletes it; cleanupRenderer leaves it, so its
// state can still be read.
RendererInternal* recordingInternal(Renderer* r) {
    if (!r->internal) r->internal = new RendererInternal();
    return r->internal;
}

const std::vector<RecordedCall>& recordedCalls() { return calls; }

std::vector<std::string> recordedCallNames() {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls) names.push_back(call.name);
    return names;
}

void clearRecordedCalls() { calls.clear(); }

RendererWindowProcedure recordedWindowProcedure() { return windowProcedure; }

// Puts the shared state and, when given, the Renderer back to the start. `r->internal` must be
// null or come from recordingInternal, since it is deleted. No window is closed here:
// cleanupRenderer has to run first, as the window handle is lost with the record.
void resetRecordingRenderer(Renderer* r) {
    calls.clear();
    recordingControl = RecordingControl();
    windowProcedure = nullptr;
    if (r) {
        delete r->internal;
        memset(static_cast<void*>(r), 0, sizeof(*r));
    }
}

#if defined(_WIN32)
namespace {

// Opens a window as the backends do: class "TovricWindowClass" with the
// registered procedure, the window record as creation parameter, then shown,
// which sends the first WM_SIZE.
bool openWindow(RendererInternal* in, RendererSettings settings, const char* title) {
    RendererWindow& w = in->window;
    w.instance = GetModuleHandleW(nullptr);
    w.windowClass = {};
    w.windowClass.cbSize = sizeof(WNDCLASSEXW);
    w.windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    w.windowClass.lpfnWndProc = windowProcedure ? windowProcedure : DefWindowProcW;
    w.windowClass.hInstance = w.instance;
    w.windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    w.windowClass.lpszClassName = WINDOW_CLASS_NAME;
    if (!RegisterClassExW(&w.windowClass)) return false;
    // Noted at once, so cleanupRenderer unregisters the class even when the window creation below
    // fails.
    in->classRegistered = true;

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT rect = {0, 0, LONG(settings.width), LONG(settings.height)};
    // Grows the wanted client area to the outer size with frame and title bar. Left and top can
    // become negative, so the size is taken as a difference: -8 to 808 would be 816 wide.
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    w.windowRect = rect;

    char caption[WINDOW_CAPTION_CAPACITY];
    formatWindowCaption(caption, title, "(Recording)");
    wchar_t wideCaption[WINDOW_CAPTION_CAPACITY];
    MultiByteToWideChar(CP_UTF8, 0, caption, -1, wideCaption, WINDOW_CAPTION_CAPACITY);

    // The last argument reaches the procedure as lpCreateParams in WM_CREATE. It points into the
    // internal record, which must therefore outlive the window.
    w.m_hwnd = CreateWindowExW(0, WINDOW_CLASS_NAME, wideCaption, style, 0, 0, rect.right - rect.left,
                               rect.bottom - rect.top, nullptr, nullptr, w.instance, &w);
    if (!w.m_hwnd) return false;
    w.deviceContext = GetDC(w.m_hwnd);
    ShowWindow(w.m_hwnd, SW_SHOW);
    UpdateWindow(w.m_hwnd);
    return true;
}

} // namespace
#endif

extern "C" {

// Only stored; openWindow uses it when it registers the class, so this has to be called before
// initRenderer to affect that window.
void registerWndProc(RendererWindowProcedure procedure) {
    recordCall("registerWndProc", "%s", procedure ? "procedure" : "null");
    windowProcedure = procedure;
}

bool initRenderer(Renderer* r, RendererSettings settings, const char* title) {
    recordCall("initRenderer", "%u %u %u %u %u %s", settings.width, settings.height, settings.bitsPerPixel,
               settings.frequency, settings.screenMode, title ? title : "");
    RendererInternal* in = recordingInternal(r);
    r->boundVertexBuffer = RENDERER_NO_HANDLE;
    r->boundIndexBuffer = RENDERER_NO_HANDLE;
    r->monitorIndex = 0;
    u32 width = settings.width, height = settings.height;
#if defined(_WIN32)
    if (recordingControl.showWindowError) {
        // MessageBoxA returns only once the box is closed, so an unattended test needs
        // watchForMessageBoxes running first.
        MessageBoxA(nullptr, WINDOW_CREATION_FAILED_TEXT, ERROR_CAPTION, MB_ICONERROR);
        return false;
    }
    if (recordingControl.createWindow) {
        if (!openWindow(in, settings, title)) return false;
        // Read after the window was shown: a procedure that writes the client size on WM_SIZE can
        // give 800 for a requested 800, while DefWindowProcW leaves the larger outer size in
        // windowRect.
        width = u32(in->window.windowRect.right - in->window.windowRect.left);
        height = u32(in->window.windowRect.bottom - in->window.windowRect.top);
    }
#endif
    r->screenMode = settings.screenMode;
    r->width = width;
    r->height = height;
    in->viewport[0] = in->viewport[1] = 0;
    in->viewport[2] = i32(width);
    in->viewport[3] = i32(height);
    r->scissor[0] = 0;
    r->scissor[1] = i32(height);
    r->scissor[2] = i32(width);
    r->scissor[3] = 0;
    r->currentShader = nullptr;
    r->freeVertexInputBufferCount = 0;
    r->freeIndexBufferCount = 0;
    // The first WM_SIZE may have set this through resizeBackBuffersOnRenderer; clearing it here
    // keeps the first frame from running the resize callbacks.
    r->backBuffersResized = false;
    in->depthTest = in->depthMask = true;
    return recordingControl.initResult;
}

// Order matters: the device context goes back while its window exists, and the class can be
// unregistered only once its window is gone. The cleared fields make a second cleanup do nothing
// but log.
void cleanupRenderer(Renderer* r) {
    recordCall("cleanupRenderer");
#if defined(_WIN32)
    if (r->internal) {
        RendererWindow& w = r->internal->window;
        if (w.m_hwnd) {
            if (w.deviceContext) ReleaseDC(w.m_hwnd, w.deviceContext);
            DestroyWindow(w.m_hwnd);
            w.m_hwnd = nullptr;
        }
        if (r->internal->classRegistered) UnregisterClassW(WINDOW_CLASS_NAME, w.instance);
        r->internal->classRegistered = false;
    }
#else
    (void)r;
#endif
}

// Several resizes between two frames lead to one pass over the callbacks, with the last size.
void beginFrameInRenderer(Renderer* r) {
    recordCall("beginFrameInRenderer", "%s", r->backBuffersResized ? "resized" : "");
    if (!r->backBuffersResized) return;
    RendererInternal* in = recordingInternal(r);
    // The count is read after each call, so a callback registered by a callback runs in this pass.
    for (size_t i = 0; i < in->resizeCallbacks.size(); ++i) {
        // Copied, because a callback that registers another can move the list's storage.
        ResizeCallback callback = in->resizeCallbacks[i];
        callback.function(callback.userData, r->width, r->height);
    }
    r->backBuffersResized = false;
}

void endFrameInRenderer(Renderer*) { recordCall("endFrameInRenderer"); }

void swapBuffersOnRenderer(Renderer*) { recordCall("swapBuffersOnRenderer"); }

void resizeBackBuffersOnRenderer(Renderer* r, u32 width, u32 height) {
    recordCall("resizeBackBuffersOnRenderer", "%u %u", width, height);
    RendererInternal* in = recordingInternal(r);
    in->viewport[0] = in->viewport[1] = 0;
    in->viewport[2] = i32(width);
    in->viewport[3] = i32(height);
    // The height comes second and 0 last: 800 by 600 is stored as 0, 600, 800, 0, just as
    // setScissorOnRenderer(r, 0, 0, 800, 600) stores it.
    r->scissor[0] = 0;
    r->scissor[1] = i32(height);
    r->scissor[2] = i32(width);
    r->scissor[3] = 0;
    r->width = width;
    r->height = height;
    r->backBuffersResized = true;
}

void registerForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData) {
    recordCall("registerForOnResizeInRenderer");
    recordingInternal(r)->resizeCallbacks.push_back({function, userData});
}

// Removes the first entry that matches in both function and user data; a pair registered twice
// needs two calls.
void unRegisterForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData) {
    recordCall("unRegisterForOnResizeInRenderer");
    std::vector<ResizeCallback>& list = recordingInternal(r)->resizeCallbacks;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].function == function && list[i].userData == userData) {
            // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves
            // C, B.
            list[i] = list.back();
            list.pop_back();
            return;
        }
    }
}

i32 getMaxTextureSizeInRenderer(Renderer*) {
    recordCall("getMaxTextureSizeInRenderer");
    return recordingControl.maxTextureSize;
}

const char* getShaderSourceFileExtensionInRenderer(Renderer*) {
    recordCall("getShaderSourceFileExtensionInRenderer");
    return ".glsl";
}

void rendererToWindowed(Renderer* r) {
    recordCall("rendererToWindowed");
    // Only the mode is noted; window, width and height stay as they are, as in the two functions
    // below.
    r->screenMode = WINDOWED;
}

bool rendererToFullscreen(Renderer* r) {
    recordCall("rendererToFullscreen");
    r->screenMode = FULLSCREEN;
    return true;
}

void rendererToBorderlessWindow(Renderer* r) {
    recordCall("rendererToBorderlessWindow");
    r->screenMode = FULLSCREEN_BORDERLESS;
}

void getAvailableRendererResolutions(Renderer*) { recordCall("getAvailableRendererResolutions"); }

void getAvailableRendererFrequenciesForResolution(Renderer*) {
    recordCall("getAvailableRendererFrequenciesForResolution");
}

bool setDisplayResolutionInRenderer(Renderer* r, i32 index) {
    recordCall("setDisplayResolutionInRenderer", "%d", index);
    // The sign is tested before the cast, which would turn -1 into 4294967295. A refused index
    // leaves the current choice, and with a count of 0 every index is refused.
    if (index < 0 || u32(index) >= r->resolutionCount) return false;
    r->resolutionIndex = u32(index);
    return true;
}

bool setDisplayFrequencyInRenderer(Renderer* r, i32 index) {
    recordCall("setDisplayFrequencyInRenderer", "%d", index);
    if (index < 0 || u32(index) >= r->frequencyCount) return false;
    r->frequencyIndex = u32(index);
    return true;
}

bool setMonitorInRenderer(Renderer* r, u32 index) {
    recordCall("setMonitorInRenderer", "%u", index);
    if (index >= r->monitorCount) return false;
    r->monitorIndex = index;
    return true;
}

i32 windowWidthInRenderer(Renderer* r) {
    recordCall("windowWidthInRenderer");
    return i32(r->width);
}

i32 windowHeightInRenderer(Renderer* r) {
    recordCall("windowHeightInRenderer");
    return i32(r->height);
}

u32 windowRefreshFrequencyInRenderer(Renderer*) {
    recordCall("windowRefreshFrequencyInRenderer");
    return 0;
}

void lockMouseInsideRendererWindow(Renderer* r, bool lock) {
    recordCall("lockMouseInsideRendererWindow", "%d", int(lock));
#if defined(_WIN32)
    recordingInternal(r)->window.mouseLockedInside = lock ? 1 : 0;
    // Unlocking frees the cursor at once; locking only sets the flag and no clip rectangle.
    if (!lock) ClipCursor(nullptr);
#else
    (void)r;
#endif
}

void lockMousePositionInRenderer(Renderer*, i32 x, i32 y) {
    recordCall("lockMousePositionInRenderer", "%d %d", x, y);
}

void enableDepthTestOnRenderer(Renderer* r, bool enable) {
    recordCall("enableDepthTestOnRenderer", "%d", int(enable));
    recordingInternal(r)->depthTest = enable;
}

// Queries are logged too, so a test that compares the whole log has to count them.
bool isDepthTestEnabledInRenderer(Renderer* r) {
    recordCall("isDepthTestEnabledInRenderer");
    return recordingInternal(r)->depthTest;
}

void enableDepthMaskOnRenderer(Renderer* r, bool enable) {
    recordCall("enableDepthMaskOnRenderer", "%d", int(enable));
    recordingInternal(r)->depthMask = enable;
}

bool isDepthMaskEnabledInRenderer(Renderer* r) {
    recordCall("isDepthMaskEnabledInRenderer");
    return recordingInternal(r)->depthMask;
}

void enableWireframeOnRenderer(Renderer* r, bool enable) {
    recordCall("enableWireframeOnRenderer", "%d", int(enable));
    recordingInternal(r)->wireframe = enable;
}

void clearFrameBuffer(Renderer*) { recordCall("clearFrameBuffer"); }

void clearColorBufferOnRenderer(Renderer* r, const f32 rgba[4]) {
    recordCall("clearColorBufferOnRenderer", "%g %g %g %g", rgba[0], rgba[1], rgba[2], rgba[3]);
    memcpy(recordingInternal(r)->lastClearColor, rgba, sizeof(f32) * 4);
}

void clearDepthOnRenderer(Renderer*) { recordCall("clearDepthOnRenderer"); }

void setViewPortOnRenderer(Renderer* r, i32 x, i32 y, i32 width, i32 height) {
    recordCall("setViewPortOnRenderer", "%d %d %d %d", x, y, width, height);
    i32* viewport = recordingInternal(r)->viewport;
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void setScissorOnRenderer(Renderer* r, i32 x0, i32 y0, i32 x1, i32 y1) {
    recordCall("setScissorOnRenderer", "%d %d %d %d", x0, y0, x1, y1);
    r->scissor[0] = x0;
    // y1 is stored before y0: the call with 10, 20, 110, 220 is kept as 10, 220, 110, 20.
    r->scissor[1] = y1;
    r->scissor[2] = x1;
    r->scissor[3] = y0;
}

} // extern "C"
