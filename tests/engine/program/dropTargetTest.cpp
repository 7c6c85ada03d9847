// Files dropped on the window, through a data object made by the test.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "engine/program/inputManager.h"

namespace {

// Holds CF_HDROP data for the given wide names, or nothing at all.
class FileDataObject : public IDataObject {
public:
    // With hasFiles false, GetData refuses even when names are given, which stands for dragged
    // data of another kind, such as text.
    explicit FileDataObject(const std::vector<std::wstring>& names, bool hasFiles = true)
        : names(names), hasFiles(hasFiles) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is constant because the tests keep these objects as locals: no Release can end
    // their life, and QueryInterface hands out the pointer without counting it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // Builds a fresh block for each successful request. With pUnkForRelease null, the block
    // belongs to the receiver, which frees it through ReleaseStgMedium; this object keeps no
    // pointer to it.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        // tymed is a bit mask of the media the caller accepts, so it is tested with & and not for
        // equality. A refusal returns before handedOut is raised.
        if (!hasFiles || format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->pUnkForRelease = nullptr;
        ++handedOut;
        if (names.empty()) {
            // No list at all: DragQueryFileW counts no files in an empty block.
            medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
            return S_OK;
        }
        // Starts at 1 for the NUL that closes the whole list; each name then adds its length and
        // its own NUL. A, BB and CCC give 1 + 2 + 3 + 4 = 10 units.
        size_t units = 1;
        for (const std::wstring& name : names) units += name.size() + 1;
        // GHND makes the block movable and zeroed, so the header fields not set below, the drop
        // point and its non-client flag, read as zero.
        HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
        DROPFILES* header = static_cast<DROPFILES*>(GlobalLock(block));
        // pFiles is a byte offset from the start of the block, not a pointer; the names begin
        // right behind the header.
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        wchar_t* text = reinterpret_cast<wchar_t*>(header + 1);
        for (const std::wstring& name : names) {
            // Copying size() + 1 units takes the NUL of c_str() along, so text then stands where
            // the next name or the closing NUL goes.
            memcpy(text, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
            text += name.size() + 1;
        }
        *text = 0;
        GlobalUnlock(block);
        medium->hGlobal = block;
        return S_OK;
    }
    // The remaining methods refuse. DragEnter still answers with a copy effect in the tests below,
    // so it does not depend on QueryGetData accepting the format.
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    std::vector<std::wstring> names;
    bool hasFiles;
    int handedOut = 0;
};

// Drives the drop target inside the global inputManager, so each drop leaves its result in the
// fields the tests read.
class Drop : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is a heap block owned through a plain pointer. It must be freed before the
        // assignment below overwrites that pointer, or the previous test's list would leak.
        free(inputManager.droppedFiles);
        inputManager = InputManager{};
    }
    HRESULT drop(IDataObject* data, DWORD* effect) {
        return inputManager.dropTarget.Drop(data, 0, POINTL{0, 0}, effect);
    }
    // Takes an explicit count because the list has NULs inside it; a plain C string conversion
    // would stop after the first name.
    static std::string droppedBytes(size_t count) { return std::string(inputManager.droppedFiles, count); }
};

// The list takes 2 + 3 + 4 bytes for the names with their NULs and 1 to close it, 10 in all. The
// capacity is reckoned more generously, with one spare byte for each name: 3 + 4 + 5 = 12.
TEST_F(Drop, ThreeNamesOneAfterTheOtherWithAClosingNul) {
    FileDataObject files({L"A", L"BB", L"CCC"});
    DWORD effect = DROPEFFECT_MOVE;
    EXPECT_EQ(drop(&files, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(inputManager.droppedFileCount, 3u);
    EXPECT_EQ(droppedBytes(10), std::string("A\0BB\0CCC\0\0", 10));
    EXPECT_EQ(inputManager.droppedFilesCapacity, 12u); // each name's bytes with its NUL, plus one

    // The update passes on the list's address and makes no copy of its contents.
    inputManager.update();
    EXPECT_EQ(inputManager.droppedFilesSeen, inputManager.droppedFiles);
}

TEST_F(Drop, NamesAreStoredAsUtf8AndLongOnesCutAt511Units) {
    std::wstring longName(600, L'x');
    FileDataObject files({L"C:\\donn\u00e9es\\\u6f22.txt", longName});
    DWORD effect = 0;
    ASSERT_EQ(drop(&files, &effect), S_OK);
    ASSERT_EQ(inputManager.droppedFileCount, 2u);
    const char* first = inputManager.droppedFiles;
    // The literal is split after \xA9 because a hex escape takes in all hex digits that follow,
    // and the e of "es" is one.
    EXPECT_STREQ(first, "C:\\donn\xC3\xA9" "es\\\xE6\xBC\xA2.txt");
    const char* second = first + strlen(first) + 1;
    EXPECT_EQ(std::string(second), std::string(511, 'x'));
    // The 511 characters fill indexes 0 to 510 and the name's own NUL is at 511, so the list
    // closes at 512.
    EXPECT_EQ(second[512], 0); // the closing NUL
}

TEST_F(Drop, ABlockLargeEnoughIsReusedAndALargerOneReplacesIt) {
    FileDataObject big({L"0123456789"});
    FileDataObject small({L"ab"});
    DWORD effect = 0;
    drop(&big, &effect);
    char* block = inputManager.droppedFiles;
    drop(&small, &effect);
    // The second list needs 2 + 2 = 4 bytes and fits the 12 already there, so both the address and
    // the capacity stay.
    EXPECT_EQ(inputManager.droppedFiles, block);
    EXPECT_EQ(inputManager.droppedFilesCapacity, 12u);
    EXPECT_STREQ(inputManager.droppedFiles, "ab");
    FileDataObject bigger({L"0123456789abcdef"});
    drop(&bigger, &effect);
    // 16 characters plus 2 exceed 12, so a new block is made. Its address is not compared, since
    // the allocator may hand out the same one again.
    EXPECT_EQ(inputManager.droppedFilesCapacity, 18u);
    EXPECT_STREQ(inputManager.droppedFiles, "0123456789abcdef");
}

TEST_F(Drop, ADropOfNoFilesGivesAnEmptyList) {
    FileDataObject none({});
    DWORD effect = 0;
    EXPECT_EQ(drop(&none, &effect), S_OK);
    EXPECT_EQ(inputManager.droppedFileCount, 0u);
    // Even an empty list is a real block holding its closing NUL, so a reader can walk it without
    // a null check.
    ASSERT_NE(inputManager.droppedFiles, nullptr);
    EXPECT_EQ(inputManager.droppedFiles[0], 0);
}

TEST_F(Drop, DataWithoutFilesLeavesThePreviousListAndGivesTheError) {
    FileDataObject files({L"keep"});
    DWORD effect = 0;
    drop(&files, &effect);
    FileDataObject text({L"ignored"}, false);
    EXPECT_EQ(drop(&text, &effect), DV_E_FORMATETC);
    EXPECT_EQ(inputManager.droppedFileCount, 1u);
    EXPECT_STREQ(inputManager.droppedFiles, "keep");
}

TEST_F(Drop, TheEffectPointerIsRequired) {
    FileDataObject files({L"x"});
    EXPECT_EQ(drop(&files, nullptr), E_INVALIDARG);
    // The null check comes before the data is asked for: no block was handed out that someone
    // would have to free.
    EXPECT_EQ(files.handedOut, 0);
    IDropTarget& target = inputManager.dropTarget;
    EXPECT_EQ(target.DragEnter(&files, 0, POINTL{0, 0}, nullptr), E_INVALIDARG);
    EXPECT_EQ(target.DragOver(0, POINTL{0, 0}, nullptr), E_INVALIDARG);
    DWORD effect = DROPEFFECT_NONE;
    EXPECT_EQ(target.DragEnter(&files, 0, POINTL{0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    // Preset to another effect, so that reading back a copy proves DragOver wrote the value.
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(target.DragOver(0, POINTL{0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(target.DragLeave(), S_OK);
}

TEST_F(Drop, TheTargetAnswersForItsTwoInterfacesOnly) {
    IDropTarget& target = inputManager.dropTarget;
    // Starts as a non-null value so that the refusal below is seen to clear the pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(target.QueryInterface(IID_IDropTarget, &object), S_OK);
    EXPECT_EQ(object, &target);
    EXPECT_EQ(target.QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, &target);
    EXPECT_EQ(target.QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // The target is a member of inputManager and lives as long as it does, so references are not
    // counted.
    EXPECT_EQ(target.AddRef(), 0u);
    EXPECT_EQ(target.Release(), 0u);
}

} // namespace
