#pragma once
// The resource-state checker of the Direct3D 12 tests: what the debug layer's
// barrier validation sees on Windows, where Wine's d3d12 over lavapipe draws the
// right picture whatever state a resource is left in. It follows each
// subresource from its creation state (COMMON for a resource the device did not
// make, a swap chain's back buffer) through the lists as the queues execute
// them, in call order (the backend awaits every submission, so that is the
// GPU's order), with Direct3D 12's implicit promotion from COMMON and decay back
// to it, and writes a line for each breach:
// - a transition whose before-state is not the state the subresource is in;
// - a state the list's type may not use (a compute list: COMMON,
//   VERTEX_AND_CONSTANT_BUFFER, UNORDERED_ACCESS, NON_PIXEL_SHADER_RESOURCE,
//   INDIRECT_ARGUMENT, COPY_DEST, COPY_SOURCE), or a list executed on a queue of
//   another type;
// - a draw whose descriptor tables show shader-resource views of subresources
//   not in PIXEL_SHADER_RESOURCE, or whose render target or depth view is not in
//   RENDER_TARGET or DEPTH_WRITE (likewise for clears);
// - a dispatch whose tables show unordered-access views of subresources not in
//   UNORDERED_ACCESS, or shader-resource views not in NON_PIXEL_SHADER_RESOURCE;
// - a copy into a subresource not in COPY_DEST or from one not in COPY_SOURCE.
// Descriptor tables are read from the descriptors when the list executes, as
// root signature 1.0 has it. stateCheckingDevice.cpp wraps the device, its lists
// and queues and tells the checker what they do.
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d12/rendererInternal.h"

// A resource as the checker knows it: serial tells it from a later resource that
// Direct3D 12 makes at the same address.
struct CheckedResource {
    ID3D12Resource* resource;
    u64 serial;
};

// A root signature's descriptor tables, as a draw or dispatch reads them.
struct TableRange {
    D3D12_DESCRIPTOR_RANGE_TYPE type;
    u64 offset; // descriptors from the table's start
    u64 count;  // UINT_MAX: up to the heap's end
};
struct RootParameterTable {
    bool isTable;
    D3D12_SHADER_VISIBILITY visibility;
    std::vector<TableRange> ranges;
};
using RootLayout = std::vector<RootParameterTable>;

struct BoundTable {
    u32 parameter;
    u64 gpuHandle;
};

// One step of a list, replayed when a queue executes the list.
struct RecordedCommand {
    enum Kind { TRANSITION, ACCESS, TABLES } kind = ACCESS;
    CheckedResource resource{};    // TRANSITION, ACCESS
    u32 subresource = 0;           // or D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES
    D3D12_RESOURCE_STATES before{}; // TRANSITION
    D3D12_RESOURCE_STATES state{};  // TRANSITION: the state after; ACCESS: the state needed
    const char* what = nullptr;     // ACCESS: the use, for the report
    bool dispatch = false;          // TABLES: a dispatch's tables, else a draw's
    std::shared_ptr<const RootLayout> layout; // TABLES
    std::vector<BoundTable> tables;           // TABLES
};

// A render-target or depth view as OMSetRenderTargets found it.
struct TargetUse {
    CheckedResource resource;
    std::vector<u32> subresources;
    D3D12_RESOURCE_STATES state;
};

// What one list has recorded since its creation or last Reset, and the bindings
// its next draw or dispatch uses.
struct ListRecording {
    D3D12_COMMAND_LIST_TYPE type = D3D12_COMMAND_LIST_TYPE_DIRECT;
    std::vector<RecordedCommand> commands;
    std::shared_ptr<const RootLayout> graphicsLayout;
    std::shared_ptr<const RootLayout> computeLayout;
    std::vector<BoundTable> graphicsTables;
    std::vector<BoundTable> computeTables;
    std::vector<TargetUse> targets;
};

// ---- What the device makes ---------------------------------------------------------
// A committed, placed or reserved resource in its creation state.
void trackCreatedResource(ID3D12Resource* resource, D3D12_RESOURCE_STATES initial);
void trackDescriptorHeap(ID3D12DescriptorHeap* heap, const D3D12_DESCRIPTOR_HEAP_DESC& desc, u32 increment);
// Reads the root signature's tables from its serialized form.
void trackRootSignature(ID3D12RootSignature* rootSignature, const void* blob, SIZE_T size);
void noteShaderResourceView(ID3D12Resource* resource, const D3D12_SHADER_RESOURCE_VIEW_DESC* desc,
                            D3D12_CPU_DESCRIPTOR_HANDLE at);
void noteUnorderedAccessView(ID3D12Resource* resource, const D3D12_UNORDERED_ACCESS_VIEW_DESC* desc,
                             D3D12_CPU_DESCRIPTOR_HANDLE at);
void noteRenderTargetView(ID3D12Resource* resource, const D3D12_RENDER_TARGET_VIEW_DESC* desc,
                          D3D12_CPU_DESCRIPTOR_HANDLE at);
void noteDepthStencilView(ID3D12Resource* resource, const D3D12_DEPTH_STENCIL_VIEW_DESC* desc,
                          D3D12_CPU_DESCRIPTOR_HANDLE at);
// A constant view or a sampler: a descriptor that shows no tracked resource.
void noteViewOfNoResource(D3D12_CPU_DESCRIPTOR_HANDLE at);
void noteCopiedViews(D3D12_CPU_DESCRIPTOR_HANDLE destination, D3D12_CPU_DESCRIPTOR_HANDLE source, u32 count,
                     u32 increment);

// ---- What a list records -----------------------------------------------------------
// At creation and at every Reset: nothing recorded, nothing bound.
void startRecording(ListRecording& list, D3D12_COMMAND_LIST_TYPE type);
void clearBindings(ListRecording& list);
void recordBarriers(ListRecording& list, u32 count, const D3D12_RESOURCE_BARRIER* barriers);
// A copy between two subresources (D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES: all).
void recordCopy(ListRecording& list, ID3D12Resource* destination, u32 destinationSubresource, ID3D12Resource* source,
                u32 sourceSubresource);
void recordRootSignature(ListRecording& list, bool compute, ID3D12RootSignature* rootSignature);
void recordTable(ListRecording& list, bool compute, u32 parameter, D3D12_GPU_DESCRIPTOR_HANDLE base);
void recordTargets(ListRecording& list, u32 count, const D3D12_CPU_DESCRIPTOR_HANDLE* renderTargets,
                   bool singleHandleToRange, const D3D12_CPU_DESCRIPTOR_HANDLE* depthStencil);
void recordClear(ListRecording& list, D3D12_CPU_DESCRIPTOR_HANDLE view, D3D12_RESOURCE_STATES needed);
void recordDraw(ListRecording& list);
void recordDispatch(ListRecording& list);

// ---- What a queue executes ---------------------------------------------------------
// Replays the lists in order, then lets the resources that decay return to COMMON.
void executeRecordings(D3D12_COMMAND_LIST_TYPE queueType, const ListRecording* const* lists, u32 count);

// The violations seen since the last call, one line each (a line seen again
// counted rather than repeated), and none left behind.
std::vector<std::string> takeStateViolations();
