// The file helpers on real files in a folder of the test's own, under Wine.
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <string.h>

#include <string>

#include "engine/core/files.h"

namespace {

// The first call only measures. With -1 as the length it counts the closing NUL too, so L"hello"
// gives 6 bytes, and the last resize cuts the text back to 5.
std::string toUtf8(const std::wstring& wide) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], bytes, nullptr, nullptr);
    text.resize(bytes - 1);
    return text;
}

// Writes through the wide Windows call, so the names do not depend on the helpers under test or on
// the code page. An existing file is replaced, and empty content leaves a file of zero bytes. A
// failed ASSERT leaves only this function, not the caller.
void writeWide(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    if (!bytes.empty()) {
        ASSERT_TRUE(WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    }
    CloseHandle(file);
}

// The folder and its files are made once for all the tests here, while basePath is set afresh for
// each one and cleared after it.
class Files : public ::testing::Test {
protected:
    static std::wstring folder; // with a trailing '\'
    static std::string folderUtf8; // with '/' separators and a trailing '/'

    static void SetUpTestSuite() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = std::wstring(temp) + L"tovric-files-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        folderUtf8 = toUtf8(folder);
        for (char& c : folderUtf8)
            if (c == '\\') c = '/';
        writeWide(folder + L"hello.txt", "hello");
        // Two more names for the same content, one letter apart in length, so that the long path
        // test can reach both odd and even lengths.
        writeWide(folder + L"h.txt", "hello");
        writeWide(folder + L"hh.txt", "hello");
        writeWide(folder + L"empty.bin", "");
        writeWide(folder + L"fichier-\u00e9t\u00e9-\u6f22\u5b57-\U0001F600.txt", "non-ascii");
    }

    void SetUp() override {
        // Static, because basePath keeps pointing here after SetUp returns. Copying the text again
        // each time undoes anything a test did to it.
        static char storage[1024];
        strcpy(storage, folderUtf8.c_str());
        basePath = storage;
    }
    void TearDown() override { basePath = nullptr; }
};
std::wstring Files::folder;
std::string Files::folderUtf8;

// One path and what the helpers should make of it; content is null when the file does not open.
struct ReadCase {
    const char* path;
    bool opens;
    const char* content;
};

TEST_F(Files, HelpersOnATableOfPaths) {
    const ReadCase cases[] = {
        {"hello.txt", true, "hello"},
        {"empty.bin", true, ""},
        {"missing.txt", false, nullptr},
        {"fichier-\xC3\xA9t\xC3\xA9-\xE6\xBC\xA2\xE5\xAD\x97-\xF0\x9F\x98\x80.txt", true, "non-ascii"},
        {"./hello.txt", true, "hello"},
        {"", false, nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t size = c.content ? strlen(c.content) : 0;
        // A missing file and an empty one both report 0, so only the null results of the readers
        // tell them apart.
        EXPECT_EQ(getFileSize(c.path), size);

        char* text = readTextFile(c.path);
        // With no buffer given, readFile allocates the block and the caller has to delete it.
        u8* data = readFile(c.path, nullptr, 0);
        if (c.opens) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.content);
            ASSERT_NE(data, nullptr); // an empty file still gives a (zero-byte) block
            // Compared by length and not as a string, since only readTextFile is expected to end
            // its data with a NUL.
            EXPECT_EQ(memcmp(data, c.content, size), 0);
        } else {
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(data, nullptr);
        }
        delete[] text;
        delete[] data;
    }
}

TEST_F(Files, CallerBufferOfExactlyTheSizeIsFilled) {
    u8 buffer[5];
    memset(buffer, 0xAB, sizeof(buffer));
    u8* data = readFile("hello.txt", buffer, 5);
    // Getting the same pointer back means that nothing was allocated, so there is nothing to
    // delete.
    EXPECT_EQ(data, buffer);
    EXPECT_EQ(memcmp(buffer, "hello", 5), 0);
}

TEST_F(Files, CallerBufferOneByteShortIsLeftUntouched) {
    u8 buffer[5];
    memset(buffer, 0xAB, sizeof(buffer));
    // The array really has 5 bytes but is announced as 4, so a write of any length would disturb
    // the 0xAB filling. The content arrives in a new block instead, and comparing the pointers
    // tells the caller whether it has one to delete.
    u8* data = readFile("hello.txt", buffer, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data, buffer);
    EXPECT_EQ(memcmp(data, "hello", 5), 0);
    for (u8 b : buffer) EXPECT_EQ(b, 0xAB);
    delete[] data;
}

// Paths around the 512-unit stack buffer: 510 and 511 units (with the NUL,
// below 512) convert on the stack, 512 and beyond on the heap; all name a five-byte file.
TEST_F(Files, LongPathsOnTheStackAndOnTheHeap) {
    for (size_t length : {510u, 511u, 512u, 513u, 700u}) {
        SCOPED_TRACE(length);
        // Each "./" adds two characters, so the name must be odd or even like the length wanted:
        // 511 is 5 + 253 * 2 with h.txt, and 510 is 6 + 252 * 2 with hh.txt.
        const char* name = length % 2 ? "h.txt" : "hh.txt";
        std::string path;
        while (path.size() + strlen(name) < length) path += "./";
        path += name;
        ASSERT_EQ(path.size(), length);
        EXPECT_EQ(getFileSize(path.c_str()), 5u);
        char* text = readTextFile(path.c_str());
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "hello");
        delete[] text;
    }
}

TEST_F(Files, RelativePathsResolveAgainstTheProgramFolderNotTheCurrentOne) {
    wchar_t elsewhere[MAX_PATH];
    GetTempPathW(MAX_PATH, elsewhere);
    // Moves away first, so that hello.txt can only be found if the helper itself enters the
    // program folder.
    SetCurrentDirectoryW(elsewhere);
    EXPECT_EQ(getFileSize("hello.txt"), 5u);
    wchar_t now[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, now);
    // Windows gives the current folder without a closing '\', which folder has.
    EXPECT_EQ(std::wstring(now) + L"\\", folder);
}

TEST_F(Files, AProgramFolderThatCannotBeEnteredFailsEveryHelper) {
    SetCurrentDirectoryW(folder.c_str()); // hello.txt would be found here
    static char missing[1024];
    strcpy(missing, (folderUtf8 + "no-such-folder/").c_str());
    basePath = missing;
    // Entering fails and the current folder stays where it was, beside a real hello.txt. A helper
    // that ignored the failure would find that file and not give the 0 or null expected below.
    EXPECT_FALSE(setCurrentDirectoryToBase());
    EXPECT_EQ(getFileSize("hello.txt"), 0u);
    EXPECT_EQ(readFile("hello.txt", nullptr, 0), nullptr);
    EXPECT_EQ(readTextFile("hello.txt"), nullptr);
}

TEST_F(Files, SizesOfFourGibibytesAndMoreAreWhole) {
    const std::wstring path = folder + L"large.bin";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD unused = 0;
    // A sparse file takes up almost no disk space for its 4 GiB. The result is not checked,
    // because the size is the same either way.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
    LARGE_INTEGER end;
    // Three bytes past 2^32, so a size cut to 32 bits would read as 3.
    end.QuadPart = (1LL << 32) + 3;
    ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    // The file was opened without sharing, so it must be closed before another open can succeed.
    CloseHandle(file);
    EXPECT_EQ(getFileSize("large.bin"), (1ull << 32) + 3);
    DeleteFileW(path.c_str());
}

// A file that ends before the size it reported (a Linux sysfs file: 4096
// bytes by its size, a few by its content) stops the read short: that is a
// failure, not a block with stale bytes after the content.
TEST_F(Files, AReadThatStopsShortOfTheSizeGivesNull) {
    const char* path = "Z:/sys/devices/system/cpu/online";
    // Wine maps Z: to the Linux root by default; where the file cannot be reached the test is
    // skipped, not failed.
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no sysfs under this Wine";
    ASSERT_EQ(getFileSize(path), 4096u);
    // As large as the reported size, so the first read below goes into this buffer and the second
    // into a block of readFile's own. Both have to fail in the same way.
    u8 buffer[4096];
    EXPECT_EQ(readFile(path, buffer, sizeof(buffer)), nullptr);
    EXPECT_EQ(readFile(path, nullptr, 0), nullptr);
    EXPECT_EQ(readTextFile(path), nullptr);
}

struct NormalizeCase {
    const char* in;
    const char* out;
};

TEST(BasePath, NormalizeBasePathInPlace) {
    // A step followed by ".." goes away together with it, but "D:/../x/" stays, since a drive is
    // not a step that can be dropped. The literals are split before "es/" because the 'e' would
    // otherwise be read as part of the hex escape.
    const NormalizeCase cases[] = {
        {"D:/a/b/../c/", "D:/a/c/"},
        {"./x/", "x/"},
        {"D:/../x/", "D:/../x/"},
        {"C:/Jeux/\xC3\xA9t\xC3\xA9/bin/../donn\xC3\xA9" "es/", "C:/Jeux/\xC3\xA9t\xC3\xA9/donn\xC3\xA9" "es/"},
        {"x", "x"},
        {"", ""},
    };
    for (const NormalizeCase& c : cases) {
        char text[128];
        strcpy(text, c.in);
        // The text is rewritten where it stands, so basePath needs a writable copy and not the
        // literal from the table.
        basePath = text;
        normalizeBasePath();
        EXPECT_STREQ(text, c.out) << "from " << c.in;
    }
    basePath = nullptr;
    normalizeBasePath(); // missing: nothing happens
}

// Beyond 512 units the conversion goes through the heap; the result is the same.
TEST(BasePath, NormalizeALongPath) {
    std::string in = "D:/";
    for (int i = 0; i < 120; ++i) in += "abcd/";
    // Taken before the extra steps are added. The input is 3 + 120 * 5 + 8 = 611 characters long,
    // and normalizing should remove only "zz/../".
    std::string expected = in + "c/";
    in += "zz/../c/";
    ASSERT_GT(in.size(), 600u);
    std::string text = in;
    basePath = &text[0];
    normalizeBasePath();
    // Compared through c_str, because shortening the text in place moves its NUL but not the
    // length the std::string remembers.
    EXPECT_STREQ(text.c_str(), expected.c_str());
    basePath = nullptr;
}

TEST(BasePath, InitFromTheModulePathEntersTheProgramFolder) {
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder = module;
    // Cuts off the program's file name and keeps the last '\', the form in which basePath is
    // expected once the separators are turned round.
    folder.resize(folder.rfind(L'\\') + 1);
    std::string expected = toUtf8(folder);
    for (char& c : expected)
        if (c == '\\') c = '/';

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Starts from a different folder, so the last check shows that initBasePath itself made the
    // change.
    SetCurrentDirectoryW(temp);
    ASSERT_TRUE(initBasePath(nullptr));
    ASSERT_NE(basePath, nullptr);
    EXPECT_STREQ(basePath, expected.c_str());
    wchar_t now[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, now);
    EXPECT_EQ(std::wstring(now) + L"\\", folder);
    basePath = nullptr;
}

} // namespace
