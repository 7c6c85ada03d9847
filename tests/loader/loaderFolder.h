#pragma once
// What the loader's test programs share: a folder of their own taken as the
// program folder, the stand-in libraries laid in it under the backends' names,
// and the stand-ins' logs read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "loader/backendLibrary.h"

using Events = std::vector<std::string>;

const UINT CALLER_ERROR_MODE = SEM_FAILCRITICALERRORS;

// As the loader asks: only the system folder's copy counts.
inline bool systemHasDirect3D12() {
    HMODULE probe = LoadLibraryExW(L"d3d12.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (probe) FreeLibrary(probe);
    return probe != nullptr;
}

class Loader : public ::testing::Test {
protected:
    std::wstring folder;
    UINT modeBefore = 0;

    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"tovric-loader-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        // The program folder as program entry leaves it: UTF-8 with '/'.
        std::string utf8(folder.begin(), folder.end());
        for (char& c : utf8)
            if (c == '\\') c = '/';
        delete[] basePath;
        basePath = new char[utf8.size() + 1];
        memcpy(basePath, utf8.c_str(), utf8.size() + 1);
        modeBefore = SetErrorMode(CALLER_ERROR_MODE);
    }
    void TearDown() override {
        freeBackendLibrary();
        SetErrorMode(modeBefore);
        for (const wchar_t* name : {L"Dorrable.dll", L"Plenwick.dll", L"Dorrable.dll.log", L"Plenwick.dll.log"})
            DeleteFileW((folder + name).c_str());
        RemoveDirectoryW(folder.c_str());
    }

    void place(const char* fake, const wchar_t* name) {
        const std::string source(fake);
        ASSERT_TRUE(CopyFileW(std::wstring(source.begin(), source.end()).c_str(), (folder + name).c_str(), FALSE));
    }
    // Keeps the first half of the file: a library cut short.
    void halve(const wchar_t* name) {
        const std::wstring path = folder + name;
        std::ifstream whole(std::string(path.begin(), path.end()), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        whole.close();
        std::ofstream half(std::string(path.begin(), path.end()), std::ios::binary | std::ios::trunc);
        half.write(bytes.data(), std::streamsize(bytes.size() / 2));
    }
    // What lies beside the program under `name` from now on: the stand-in at
    // `fake`, "halved" for the complete one cut in half, or nothing for null.
    void lay(const char* fake, const wchar_t* name) {
        DeleteFileW((folder + name).c_str());
        if (fake && strcmp(fake, "halved") == 0) {
            place(TOVRIC_FAKE_COMPLETE, name);
            halve(name);
        } else if (fake) {
            place(fake, name);
        }
    }
    // The stand-in's log: each event with the error mode at that moment.
    std::vector<std::pair<std::string, UINT>> logOf(const wchar_t* name) {
        std::vector<std::pair<std::string, UINT>> entries;
        const std::wstring path = folder + name + L".log";
        std::ifstream log(std::string(path.begin(), path.end())); // the temporary folder's path is ASCII
        std::string event;
        UINT mode;
        while (log >> event >> mode) entries.push_back({event, mode});
        return entries;
    }
    Events eventsOf(const wchar_t* name) {
        Events events;
        for (const auto& entry : logOf(name)) events.push_back(entry.first);
        return events;
    }
};
