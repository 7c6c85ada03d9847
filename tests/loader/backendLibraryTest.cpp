// The loader over stand-in libraries in a folder of their own, taken as the
// program folder: incomplete libraries are refused and freed, a complete one is
// bound name by name, the error mode comes back, and once the library is freed
// nothing calls into it, not even a texture given back late.
#include <gtest/gtest.h>

#include <windows.h>


#include <string>

#include "engine/core/startupReport.h"
#include "engine/math/vectors.h"
#include "engine/render/programRenderer.h"
#include "loader/backendLibrary.h"
#include "loader/rendererTable.h"
#include "loaderFolder.h"

namespace {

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
    const bool direct3D12 = systemHasDirect3D12();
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
        lay(c.dorrable, L"Dorrable.dll");
        lay(c.plenwick, L"Plenwick.dll");
        EXPECT_EQ(loadBackendLibrary(), c.loads);
        EXPECT_EQ(startupReportText(), std::string(direct3D12 ? c.dorrableNote : "") + c.plenwickNote);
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
