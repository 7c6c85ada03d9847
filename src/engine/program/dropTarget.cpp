// Files dragged onto the window, kept as one block of UTF-8 names.
#include "engine/program/inputManager.h"

#include <shellapi.h>
#include <stdlib.h>

namespace {

static const UINT DROPPED_NAME_UNITS = 512;

// UTF-8 size of the file's name with its NUL; names beyond 511 units are cut.
int droppedNameBytes(HDROP drop, UINT index, wchar_t (&name)[DROPPED_NAME_UNITS]) {
    name[0] = 0;
    DragQueryFileW(drop, index, name, DROPPED_NAME_UNITS);
    return WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
}

} // namespace

HRESULT STDMETHODCALLTYPE InputManager::DropTarget::QueryInterface(REFIID id, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
        *object = this;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE InputManager::DropTarget::AddRef() { return 0; }

ULONG STDMETHODCALLTYPE InputManager::DropTarget::Release() { return 0; }

HRESULT STDMETHODCALLTYPE InputManager::DropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_COPY;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InputManager::DropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_COPY;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InputManager::DropTarget::DragLeave() { return S_OK; }

HRESULT STDMETHODCALLTYPE InputManager::DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_COPY;
    if (!data) return E_INVALIDARG;

    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    const HRESULT got = data->GetData(&format, &medium);
    if (FAILED(got)) return got;
    HDROP drop = static_cast<HDROP>(medium.hGlobal);

    InputManager& input = inputManager;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    wchar_t name[DROPPED_NAME_UNITS];

    // Each name counts its bytes with the NUL plus one; at least one byte
    // holds the closing NUL, also for a drop of no files.
    u64 total = 0;
    for (UINT i = 0; i < count; ++i) total += u64(droppedNameBytes(drop, i, name)) + 1;
    if (total == 0) total = 1;
    if (total > 0xFFFFFFFFu) {
        ReleaseStgMedium(&medium);
        return E_OUTOFMEMORY;
    }
    if (total > input.droppedFilesCapacity) {
        free(input.droppedFiles);
        input.droppedFiles = static_cast<char*>(malloc(size_t(total)));
        if (!input.droppedFiles) {
            input.droppedFilesCapacity = 0;
            input.droppedFileCount = 0;
            ReleaseStgMedium(&medium);
            return E_OUTOFMEMORY;
        }
        input.droppedFilesCapacity = u32(total);
    }
    input.droppedFileCount = count;

    // Room for every name is known; each write is still bounded by what is left.
    u32 used = 0;
    for (UINT i = 0; i < count; ++i) {
        droppedNameBytes(drop, i, name);
        const int room = int(input.droppedFilesCapacity - used - 1);
        const int written =
            room > 0 ? WideCharToMultiByte(CP_UTF8, 0, name, -1, input.droppedFiles + used, room, nullptr, nullptr) : 0;
        if (written <= 0) break;
        used += u32(written);
    }
    input.droppedFiles[used] = 0;

    ReleaseStgMedium(&medium);
    return S_OK;
}
