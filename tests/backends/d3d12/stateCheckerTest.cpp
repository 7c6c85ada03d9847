// The resource-state checker itself, on lists recorded and executed under Wine
// through the device it wraps: each case breaks or keeps one of its rules on a
// texture of its own and expects the checker's lines exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stateChecker.h"

// After the Windows headers that stateChecker.h brings in.
#include <directx/d3dx12.h>

namespace {

// As a transition's default subresource this makes one barrier cover the four levels together,
// while a number picks a single level.
const u32 ALL = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
const u32 TEXTURE_SIDE = 16;
// With one array slice, a subresource index is simply the mip level, so the cases may name 0 to 3.
// A full chain for a side of 16 would have five levels (16, 8, 4, 2, 1).
const u32 TEXTURE_LEVELS = 4;
const D3D12_RESOURCE_STATES COMMON = D3D12_RESOURCE_STATE_COMMON;
const D3D12_RESOURCE_STATES UAV = D3D12_RESOURCE_STATE_UNORDERED_ACCESS;
const D3D12_RESOURCE_STATES NON_PIXEL = D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
const D3D12_RESOURCE_STATES PIXEL = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
const D3D12_RESOURCE_STATES COPY_DEST = D3D12_RESOURCE_STATE_COPY_DEST;
const D3D12_RESOURCE_STATES COPY_SOURCE = D3D12_RESOURCE_STATE_COPY_SOURCE;
// Must agree with textureDescription in size, format and level count, because the expected lines
// are compared with the checker's text character by character.
const char TEXTURE[] = "texture 16x16 R8G8B8A8_UNORM, 4 levels";

// A step of a case: a transition of the case's texture, a copy of its level 0
// into a buffer or out of one, or the end of one ExecuteCommandLists.
enum StepKind { TRANSITION, COPY_LEVEL_0_OUT, COPY_INTO_LEVEL_0, SUBMIT };
// Only a TRANSITION reads the states and the subresource. The copies use level 0 whatever these
// fields hold, and SUBMIT reads none of them.
struct Step {
    StepKind kind;
    D3D12_RESOURCE_STATES before;
    D3D12_RESOURCE_STATES after;
    u32 subresource;
};
Step transition(D3D12_RESOURCE_STATES before, D3D12_RESOURCE_STATES after, u32 subresource = ALL) {
    return {TRANSITION, before, after, subresource};
}
// The COMMON states here and in the next two steps are fillers.
const Step COPY_OUT = {COPY_LEVEL_0_OUT, COMMON, COMMON, 0};
const Step COPY_IN = {COPY_INTO_LEVEL_0, COMMON, COMMON, 0};
const Step NEXT_SUBMISSION = {SUBMIT, COMMON, COMMON, 0};

// List and queue types are separate so that a case can pair them wrongly. An empty violations list
// means the checker must stay silent.
struct CheckerCase {
    const char* name;
    D3D12_COMMAND_LIST_TYPE list;
    D3D12_COMMAND_LIST_TYPE queue;
    D3D12_RESOURCE_STATES created; // the texture's creation state
    std::vector<Step> steps;
    std::vector<std::string> violations;
};

const D3D12_COMMAND_LIST_TYPE DIRECT = D3D12_COMMAND_LIST_TYPE_DIRECT;
const D3D12_COMMAND_LIST_TYPE COMPUTE = D3D12_COMMAND_LIST_TYPE_COMPUTE;

// The device, fence and two buffers serve the whole test, while run makes a new texture, queue,
// allocator and list for each case, so no state carries over from one case's texture to the next.
class D3D12StateChecker : public ::testing::Test {
protected:
    void SetUp() override {
        // Linked with the checker, D3D12CreateDevice makes the checking device.
        ASSERT_TRUE(SUCCEEDED(D3D12CreateDevice(nullptr, D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(&device))));
        ASSERT_TRUE(SUCCEEDED(device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&fence))));
        D3D12_RESOURCE_DESC textureDesc = textureDescription();
        // Must come before makeBuffer, which sizes both buffers from bufferBytes. Only level 0 is
        // measured: its rows of 16 * 4 = 64 bytes are spaced at Direct3D 12's 256-byte row pitch.
        device->GetCopyableFootprints(&textureDesc, 0, 1, 0, &footprint, nullptr, nullptr, &bufferBytes);
        // Direct3D 12 requires these creation states for readback and upload heaps, and the
        // buffers stay in them. GENERIC_READ includes COPY_SOURCE, so in either copy the buffer's
        // side is in order and only the texture's state is on trial.
        ASSERT_TRUE(makeBuffer(D3D12_HEAP_TYPE_READBACK, COPY_DEST, readBack));
        ASSERT_TRUE(makeBuffer(D3D12_HEAP_TYPE_UPLOAD, D3D12_RESOURCE_STATE_GENERIC_READ, upload));
        // Drops whatever was reported before this point, so the first case sees only its own
        // lines.
        takeStateViolations();
    }

    static D3D12_RESOURCE_DESC textureDescription() {
        D3D12_RESOURCE_DESC desc = {};
        desc.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
        desc.Width = TEXTURE_SIDE;
        desc.Height = TEXTURE_SIDE;
        desc.DepthOrArraySize = 1;
        desc.MipLevels = TEXTURE_LEVELS;
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        // Needed because cases create the texture in UNORDERED_ACCESS or move it there.
        desc.Flags = D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS;
        return desc;
    }

    bool makeBuffer(D3D12_HEAP_TYPE heapType, D3D12_RESOURCE_STATES state, ComRef<ID3D12Resource>& buffer) {
        const CD3DX12_HEAP_PROPERTIES heap(heapType);
        const CD3DX12_RESOURCE_DESC desc = CD3DX12_RESOURCE_DESC::Buffer(bufferBytes);
        // Returns the outcome instead of asserting, since ASSERT_TRUE works only in functions that
        // return void.
        return SUCCEEDED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc, state, nullptr,
                                                         IID_PPV_ARGS(&buffer)));
    }

    // SUBMIT must not reach this method: whatever is neither a transition nor a copy out is
    // recorded as a copy into level 0. run handles SUBMIT itself.
    void recordStep(ID3D12GraphicsCommandList* list, ID3D12Resource* texture, const Step& step) {
        if (step.kind == TRANSITION) {
            D3D12_RESOURCE_BARRIER barrier = {};
            barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
            // The before-state goes in exactly as the case gives it, even when wrong, since that
            // mismatch is what some cases test.
            barrier.Transition = {texture, step.subresource, step.before, step.after};
            list->ResourceBarrier(1, &barrier);
            return;
        }
        D3D12_TEXTURE_COPY_LOCATION level = {};
        level.pResource = texture;
        level.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        level.SubresourceIndex = 0;
        D3D12_TEXTURE_COPY_LOCATION buffer = {};
        buffer.pResource = step.kind == COPY_LEVEL_0_OUT ? readBack.Get() : upload.Get();
        buffer.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
        // A buffer has no texel layout of its own, so the footprint supplies format, size and row
        // pitch.
        buffer.PlacedFootprint = footprint;
        if (step.kind == COPY_LEVEL_0_OUT) {
            list->CopyTextureRegion(&buffer, 0, 0, 0, &level, nullptr);
        } else {
            list->CopyTextureRegion(&level, 0, 0, 0, &buffer, nullptr);
        }
    }

    // Executes the list on the queue and waits for it, then reopens the list.
    void submit(ID3D12GraphicsCommandList* list, ID3D12CommandAllocator* allocator, ID3D12CommandQueue* queue) {
        ASSERT_TRUE(SUCCEEDED(list->Close()));
        ID3D12CommandList* lists[] = {list};
        queue->ExecuteCommandLists(1, lists);
        // The fence is shared by every case's queue, so the value must keep growing: a reused
        // value would already count as reached and the wait would end at once.
        ASSERT_TRUE(SUCCEEDED(queue->Signal(fence.Get(), ++fenceValue)));
        // Gives up after 10000 sleeps of about a millisecond, so a list that never finishes fails
        // the test instead of hanging it.
        for (u32 waited = 0; fence->GetCompletedValue() < fenceValue && waited < 10000; ++waited) Sleep(1);
        ASSERT_EQ(fence->GetCompletedValue(), fenceValue) << "the list did not finish";
        // An allocator may be reset only once the GPU is done with its lists, hence after the
        // wait. The list is then reopened on it, ready for the next steps.
        ASSERT_TRUE(SUCCEEDED(allocator->Reset()));
        ASSERT_TRUE(SUCCEEDED(list->Reset(allocator, nullptr)));
    }

    void run(const CheckerCase& c) {
        D3D12_HEAP_PROPERTIES heap = {};
        heap.Type = D3D12_HEAP_TYPE_DEFAULT;
        const D3D12_RESOURCE_DESC desc = textureDescription();
        ComRef<ID3D12Resource> texture;
        ASSERT_TRUE(SUCCEEDED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc, c.created, nullptr,
                                                              IID_PPV_ARGS(&texture))));
        ComRef<ID3D12CommandQueue> queue;
        ComRef<ID3D12CommandAllocator> allocator;
        ComRef<ID3D12GraphicsCommandList> list;
        D3D12_COMMAND_QUEUE_DESC queueDesc = {};
        queueDesc.Type = c.queue;
        ASSERT_TRUE(SUCCEEDED(device->CreateCommandQueue(&queueDesc, IID_PPV_ARGS(&queue))));
        ASSERT_TRUE(SUCCEEDED(device->CreateCommandAllocator(c.list, IID_PPV_ARGS(&allocator))));
        ASSERT_TRUE(SUCCEEDED(
            device->CreateCommandList(0, c.list, allocator.Get(), nullptr, IID_PPV_ARGS(&list))));
        for (const Step& step : c.steps) {
            if (step.kind == SUBMIT) {
                submit(list.Get(), allocator.Get(), queue.Get());
            } else {
                recordStep(list.Get(), texture.Get(), step);
            }
        }
        // Each case ends with a submission, so NEXT_SUBMISSION is needed only between steps, and a
        // case without steps still executes an empty list.
        submit(list.Get(), allocator.Get(), queue.Get());
        // Compares number, order and wording of the lines, and taking them leaves none for the
        // next case.
        EXPECT_EQ(takeStateViolations(), c.violations);
    }

    ComRef<ID3D12Device> device;
    ComRef<ID3D12Fence> fence;
    u64 fenceValue = 0;
    D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint = {};
    u64 bufferBytes = 0;
    ComRef<ID3D12Resource> readBack;
    ComRef<ID3D12Resource> upload;
};

// For example, "copy source" with "subresource 0", "COPY_SOURCE" and "PIXEL_SHADER_RESOURCE" gives
// "copy source: texture 16x16 R8G8B8A8_UNORM, 4 levels, subresource 0: expected COPY_SOURCE, found
// PIXEL_SHADER_RESOURCE (direct list)".
std::string line(const std::string& what, const std::string& subresources, const std::string& expected,
                 const std::string& found, const char* listType = "direct") {
    return what + ": " + TEXTURE + ", " + subresources + ": expected " + expected + ", found " + found + " (" +
           listType + " list)";
}

// The order of the names matters, as they are part of an exactly compared line.
const std::string COMPUTE_STATES =
    "COMMON|VERTEX_AND_CONSTANT_BUFFER|UNORDERED_ACCESS|NON_PIXEL_SHADER_RESOURCE|INDIRECT_ARGUMENT|COPY_DEST|"
    "COPY_SOURCE";

TEST_F(D3D12StateChecker, SeesEachRuleBrokenAndNoneKept) {
    // In the case of the odd level, level 2 moves to NON_PIXEL first; the barrier over all levels
    // then fits 0, 1 and 3 and yields one line, for subresource 2. The two COMMON cases differ
    // because promotion to a write state such as COPY_DEST outlasts the submission, while
    // promotion to a read state such as COPY_SOURCE decays. The last case needs no steps, and its
    // line names no texture, so it is written out without line().
    const CheckerCase cases[] = {
        {"a compute list moves a texture into a state only direct lists may use", COMPUTE, COMPUTE, UAV,
         {transition(UAV, PIXEL)},
         {line("state a compute list may not use, as a transition's after-state", "all subresources",
               "one of " + COMPUTE_STATES, "PIXEL_SHADER_RESOURCE", "compute")}},
        {"a compute list passes one level through compute states", COMPUTE, COMPUTE, UAV,
         {transition(UAV, NON_PIXEL, 1), transition(NON_PIXEL, UAV, 1)},
         {}},
        {"a transition's before-state is not the texture's state", DIRECT, DIRECT, COPY_DEST,
         {transition(PIXEL, UAV)},
         {line("transition's before-state", "all 4 subresources", "PIXEL_SHADER_RESOURCE", "COPY_DEST")}},
        {"one level is not in the state the others are in", DIRECT, DIRECT, UAV,
         {transition(UAV, NON_PIXEL, 2), transition(UAV, PIXEL)},
         {line("transition's before-state", "subresource 2", "UNORDERED_ACCESS", "NON_PIXEL_SHADER_RESOURCE")}},
        {"a state carries over from one submission to the next", DIRECT, DIRECT, COPY_DEST,
         {transition(COPY_DEST, PIXEL), NEXT_SUBMISSION, transition(PIXEL, COPY_DEST)},
         {}},
        {"a copy reads a level that is not in COPY_SOURCE", DIRECT, DIRECT, PIXEL,
         {COPY_OUT},
         {line("copy source", "subresource 0", "COPY_SOURCE", "PIXEL_SHADER_RESOURCE")}},
        {"a copy into a COMMON level promotes it to COPY_DEST, which lasts", DIRECT, DIRECT, COMMON,
         {COPY_IN, NEXT_SUBMISSION, transition(COPY_DEST, PIXEL, 0)},
         {}},
        {"a level promoted to COPY_SOURCE decays to COMMON after its submission", DIRECT, DIRECT, COMMON,
         {COPY_OUT, NEXT_SUBMISSION, transition(COPY_SOURCE, PIXEL, 0)},
         {line("transition's before-state", "subresource 0", "COPY_SOURCE", "COMMON")}},
        {"a compute list goes to a direct queue", COMPUTE, DIRECT, UAV,
         {},
         {"list executed on a queue of another type: a compute list on a direct queue"}},
    };
    for (const CheckerCase& c : cases) {
        // Adds the case's name to any failure reported inside run.
        SCOPED_TRACE(c.name);
        run(c);
    }
}

} // namespace
