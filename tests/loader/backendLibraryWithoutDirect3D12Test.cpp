// The loader on a system without Direct3D 12: this program runs with Wine's
// d3d12.dll hidden. Dorrable is never loaded, whatever lies beside the program,
// and when no library could be taken the report names only what was tried:
// Plenwick, never Dorrable.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/startupReport.h"
#include "loader/backendLibrary.h"
#include "loaderFolder.h"

namespace {

TEST_F(Loader, WithoutDirect3D12OnlyPlenwickIsTriedAndNoted) {
    ASSERT_FALSE(systemHasDirect3D12()) << "this program runs with d3d12.dll hidden";
    struct Case {
        const char* name;
        const char* dorrable; // what lies beside the program under that name: a stand-in or nothing
        const char* plenwick; // a stand-in, "halved" or nothing
        bool loads;
        const char* note;
    };
    const Case cases[] = {
        {"neither", nullptr, nullptr, false, "Plenwick.dll: missing\n"},
        {"Dorrable alone", TOVRIC_FAKE_COMPLETE, nullptr, false, "Plenwick.dll: missing\n"},
        {"Plenwick lacking a name", TOVRIC_FAKE_COMPLETE, TOVRIC_FAKE_LACKING, false, "Plenwick.dll: not valid\n"},
        {"Plenwick cut in half", TOVRIC_FAKE_COMPLETE, "halved", false, "Plenwick.dll: not valid\n"},
        {"Plenwick complete", TOVRIC_FAKE_COMPLETE, TOVRIC_FAKE_COMPLETE, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freeBackendLibrary();
        clearStartupReport();
        DeleteFileW((folder + L"Dorrable.dll.log").c_str());
        lay(c.dorrable, L"Dorrable.dll");
        lay(c.plenwick, L"Plenwick.dll");
        EXPECT_EQ(loadBackendLibrary(), c.loads);
        EXPECT_EQ(startupReportText(), std::string(c.note));
        EXPECT_EQ(eventsOf(L"Dorrable.dll"), Events{});
        // Without Direct3D 12 a failed initRenderer is final.
        EXPECT_FALSE(canRetryWithOpenGLLibrary());
    }
}

} // namespace
