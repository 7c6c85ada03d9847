// The loader over stand-in libraries in a folder of their own, taken as the
// program folder: incomplete libraries are refused and freed, a complete one is
// bound name by name, the error mode comes back, and once the library is freed
// nothing calls into it, not even a texture given back late.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/startupReport.h"
#include "engine/math/vectors.h"
#include "engine/render/programRenderer.h"
#include "loader/backendLibrary.h"
#include "loader/rendererTable.h"

namespace {

using Events = std::vector<std::string>;

const UINT CALLER_ERROR_MODE = SEM_FAILCRITICALERRORS;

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

u32 boundCount() {
    u32 count = 0;
#define TOVRIC_COUNT(called, returnType, name, parameters, arguments) \
    TOVRIC_IF_CALLED(called, count += rendererFunctionTable.name != nullptr;)
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_COUNT)
#undef TOVRIC_COUNT
    return count;
}

// What the start-up report says when no library could be taken: each library
// tried, missing or not valid; nothing when one could.
TEST_F(Loader, TheLibrariesThatCouldNotBeTakenAreNoted) {
    const bool systemHasDirect3D12 = [] {
        HMODULE probe = LoadLibraryExW(L"d3d12.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (probe) FreeLibrary(probe);
        return probe != nullptr;
    }();
    struct Case {
        const char* name;
        const char* dorrable;  // what lies beside the program under that name: a stand-in, "halved" or nothing
        const char* plenwick;
        bool loads;
        const char* dorrableNote;  // when the system has Direct3D 12
        const char* plenwickNote;
    };
    const Case cases[] = {
        {"neither", nullptr, nullptr, false, "Dorrable.dll: missing\n", "Plenwick.dll: missing\n"},
        {"both lacking a name", TOVRIC_FAKE_LACKING, TOVRIC_FAKE_LACKING, false, "Dorrable.dll: not valid\n",
         "Plenwick.dll: not valid\n"},
        {"Plenwick cut in half", nullptr, "halved", false, "Dorrable.dll: missing\n", "Plenwick.dll: not valid\n"},
        {"Plenwick complete", nullptr, TOVRIC_FAKE_COMPLETE, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freeBackendLibrary();
        clearStartupReport();
        for (const wchar_t* name : {L"Dorrable.dll", L"Plenwick.dll"}) DeleteFileW((folder + name).c_str());
        if (c.dorrable) place(c.dorrable, L"Dorrable.dll");
        if (c.plenwick && strcmp(c.plenwick, "halved") == 0) {
            place(TOVRIC_FAKE_COMPLETE, L"Plenwick.dll");
            halve(L"Plenwick.dll");
        } else if (c.plenwick) {
            place(c.plenwick, L"Plenwick.dll");
        }
        EXPECT_EQ(loadBackendLibrary(), c.loads);
        EXPECT_EQ(startupReportText(), std::string(systemHasDirect3D12 ? c.dorrableNote : "") + c.plenwickNote);
    }
}

// After a failed initRenderer the retry takes Plenwick afresh; one that is not
// there any more is noted.
TEST_F(Loader, APlenwickGoneByTheRetryIsNoted) {
    place(TOVRIC_FAKE_COMPLETE, L"Plenwick.dll");
    ASSERT_TRUE(loadBackendLibrary());
    freeBackendLibrary();
    clearStartupReport();
    ASSERT_TRUE(DeleteFileW((folder + L"Plenwick.dll").c_str()));
    Renderer renderer = {};
    EXPECT_FALSE(retryWithOpenGLLibrary(&renderer));
    EXPECT_STREQ(startupReportText(), "Plenwick.dll: missing\n");
}

TEST_F(Loader, LibrariesLackingANameAreFreedUnusedAndNothingIsBound) {
    place(TOVRIC_FAKE_LACKING, L"Dorrable.dll");
    place(TOVRIC_FAKE_LACKING, L"Plenwick.dll");
    EXPECT_FALSE(loadBackendLibrary());
    EXPECT_EQ(boundCount(), 0u);
    EXPECT_EQ(eventsOf(L"Dorrable.dll"), (Events{"attach", "detach"}));
    EXPECT_EQ(eventsOf(L"Plenwick.dll"), (Events{"attach", "detach"}));
    EXPECT_EQ(GetErrorMode(), CALLER_ERROR_MODE);
}

TEST_F(Loader, TheCompleteLibraryIsBoundByNameAndNeverCalledOnceFreed) {
    place(TOVRIC_FAKE_LACKING, L"Dorrable.dll");
    place(TOVRIC_FAKE_COMPLETE, L"Plenwick.dll");
    ASSERT_TRUE(loadBackendLibrary());
    EXPECT_EQ(GetErrorMode(), CALLER_ERROR_MODE);

    // Every address the programs call is the library's own export of that name.
    HMODULE library = GetModuleHandleW((folder + L"Plenwick.dll").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(boundCount(), RENDERER_CALLED_FUNCTION_COUNT);
#define TOVRIC_SAME_ADDRESS(called, returnType, name, parameters, arguments)                          \
    TOVRIC_IF_CALLED(called, EXPECT_EQ(reinterpret_cast<void*>(rendererFunctionTable.name),           \
                                       reinterpret_cast<void*>(GetProcAddress(library, #name))) << #name;)
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_SAME_ADDRESS)
#undef TOVRIC_SAME_ADDRESS

    // The engine's calls reach the library, after the loads' error mode is gone.
    Renderer renderer = {};
    programRenderer = &renderer;
    registerWndProc(nullptr);
    EXPECT_FALSE(initRenderer(&renderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "title"));
    const auto log = logOf(L"Plenwick.dll");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::make_pair(std::string("attach"), CALLER_ERROR_MODE | SEM_NOGPFAULTERRORBOX));
    EXPECT_EQ(log[1], std::make_pair(std::string("registerWndProc"), CALLER_ERROR_MODE));
    EXPECT_EQ(log[2], std::make_pair(std::string("initRenderer"), CALLER_ERROR_MODE));

    Texture lateTexture;
    lateTexture.id = 7;
    freeBackendLibrary();
    EXPECT_EQ(programRenderer, nullptr);
    EXPECT_EQ(boundCount(), 0u);
    lateTexture.release(); // with the guard gone this calls through an empty table
    EXPECT_EQ(eventsOf(L"Plenwick.dll"), (Events{"attach", "registerWndProc", "initRenderer", "detach"}));
}

} // namespace
