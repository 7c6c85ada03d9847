#pragma once
// A real window opened by the recording backend with the engine's window
// procedure, as a backend's initRenderer opens it.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>

#include "messagePump.h"
#include "engine/program/inputManager.h"
#include "engine/program/programState.h"
#include "engine/program/windowProcedure.h"
#include "engine/render/programRenderer.h"
#include "recordingRenderer.h"

class EngineWindow : public ::testing::Test {
protected:
    Renderer renderer = {};
    HWND window = nullptr;
    RendererWindow* record = nullptr;

    void SetUp() override {
        resetRecordingRenderer(&renderer);
        programRenderer = &renderer;
        free(inputManager.droppedFiles);
        inputManager = InputManager{};
        running = false;
        mouseTracked = false;
        rendererSettings = defaultRendererSettings();
        recordingControl.createWindow = true;
        registerWndProc(wndProc);
        ASSERT_TRUE(initRenderer(&renderer, rendererSettings, "Window test"));
        record = &renderer.internal->window;
        window = record->m_hwnd;
        ASSERT_NE(window, nullptr);
        // Keep the real cursor off the window, so that only the test's messages move the mouse.
        SetCursorPos(1900, 1060);
        bringToFront(window);
    }

    void TearDown() override {
        cleanupRenderer(&renderer);
        resetRecordingRenderer(&renderer);
        programRenderer = nullptr;
        ClipCursor(nullptr);
    }

    static void bringToFront(HWND target) {
        for (int i = 0; i < 50 && GetForegroundWindow() != target; ++i) {
            SetForegroundWindow(target);
            pump();
            if (GetForegroundWindow() != target) Sleep(20);
        }
        pump();
    }

    // Delivers what is queued (posted messages, mouse-leave reports).
    static void pump() { pumpMessages(); }

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(window, message, wParam, lParam);
    }

    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

    u32 clientHeight() const {
        RECT client;
        GetClientRect(window, &client);
        return u32(client.bottom);
    }
};
