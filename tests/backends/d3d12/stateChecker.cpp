/*
 * Tracks the Direct3D 12 state of each registered resource's subresources and collects a line of
 * text for state errors found on the way. The track and note functions keep a shared Checker up to
 * date with resources, descriptor heaps, root signatures and views, while the record functions
 * append transitions, accesses and table snapshots to a ListRecording. Barriers are tested against
 * the list type while recording; the states themselves are compared only in executeRecordings,
 * which replays the commands in submission order and then lets states decay. Views must be noted
 * before a target or clear that uses them is recorded, and table views before the list executes.
 * Functions that use the Checker take its mutex, and takeStateViolations hands over the collected
 * lines and empties them.
 */
#include "stateChecker.h"

#include <limits.h>
#include <stdint.h>
#include <stdio.h>

#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// Stands in for an index in recorded commands; subresourcesNamed and checkListMayUse test for it
// before treating the number as a single subresource.
const u32 ALL_SUBRESOURCES = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
// Distinct lines kept; a fault repeated every frame is one line with its count.
const size_t MOST_VIOLATION_LINES = 100;

// COMMON has no bits set, so the mask tests below see it as neither a write state nor a forbidden
// one, and code that cares about it compares for equality.
const D3D12_RESOURCE_STATES COMMON = D3D12_RESOURCE_STATE_COMMON;
// A state with any of these bits fails readOnly, so a promotion to it is not marked as a promoted
// read and stays in place after decay on a texture that is not stateless, unless the queue is a
// copy queue.
const D3D12_RESOURCE_STATES WRITE_STATES =
    D3D12_RESOURCE_STATE_RENDER_TARGET | D3D12_RESOURCE_STATE_UNORDERED_ACCESS | D3D12_RESOURCE_STATE_DEPTH_WRITE |
    D3D12_RESOURCE_STATE_STREAM_OUT | D3D12_RESOURCE_STATE_COPY_DEST | D3D12_RESOURCE_STATE_RESOLVE_DEST;
// The states a texture without simultaneous access is promoted to from COMMON.
const D3D12_RESOURCE_STATES TEXTURE_PROMOTIONS =
    D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE |
    D3D12_RESOURCE_STATE_COPY_DEST | D3D12_RESOURCE_STATE_COPY_SOURCE;
// Kept apart because promotable refuses these for every resource, stateless ones included: a depth
// access needs an explicit transition first.
const D3D12_RESOURCE_STATES DEPTH_STATES = D3D12_RESOURCE_STATE_DEPTH_WRITE | D3D12_RESOURCE_STATE_DEPTH_READ;

// What is known of one resource, identified by address and serial together. The states vector is
// sized once at registration and indexed by the formula in subresourcesOf.
struct ResourceRecord {
    // Tells this resource from a later one that the runtime places at the same address; recorded
    // commands and views carry it and are skipped when it no longer matches.
    u64 serial;
    D3D12_RESOURCE_DESC desc;
    // The counts below are at least 1 even where desc holds 0, so code that sizes or clips by them
    // uses these and not the raw description.
    u32 mipLevels;
    u32 arraySize;
    u32 planeCount;
    bool stateless; // a buffer or a simultaneous-access texture: promotes to any state, always decays
    std::vector<D3D12_RESOURCE_STATES> states; // per subresource
    std::vector<bool> promotedToRead;          // in a read state by promotion, so decays
    // Keeps the resource from being listed twice in Checker::touched; decay resets it, otherwise
    // the resource would be left out of the next decay.
    bool touched;                              // by the ExecuteCommandLists being replayed
};

// A replayed table or a target only follows a view whose kind matches what it asks for; VIEW_NONE
// matches no request, so slots marked with it are passed over.
enum ViewKind { VIEW_NONE, VIEW_SHADER_RESOURCE, VIEW_UNORDERED_ACCESS, VIEW_RENDER_TARGET, VIEW_DEPTH_STENCIL };

struct ViewRecord {
    ViewKind kind;
    CheckedResource resource; // a null resource: a null view
    // Worked out when the view is noted, since the description passed by the caller need not
    // outlive that call.
    std::vector<u32> subresources;
};

// Having both start addresses lets a GPU handle be turned into a slot index and then into the CPU
// address under which the slot's view is stored.
struct HeapRecord {
    SIZE_T cpuStart;
    u64 gpuStart; // 0 for a heap that is not shader-visible
    u64 count;
    // Bytes between neighbouring descriptors. It is not zero, because trackDescriptorHeap drops
    // such heaps, and the handle lookups divide by it.
    u32 increment;
};

struct Checker {
    // Recursive because registerResource runs with the lock held, and setting private data can
    // release an older probe, whose forgetResource locks again on the same thread.
    std::recursive_mutex mutex; // probes forget resources on whichever thread destroys them
    // Starts at 1 so that 0 is free for the null resource in checkedResourceOf.
    u64 nextSerial = 1;
    std::unordered_map<ID3D12Resource*, ResourceRecord> resources;
    // An entry stays until its slot is overwritten or a new heap claims the memory, so a view can
    // outlast its resource; liveRecord filters those out.
    std::unordered_map<SIZE_T, ViewRecord> views; // by CPU descriptor handle
    std::vector<HeapRecord> heaps;
    // Shared so that a recording keeps the layout it was made with even after the entry here is
    // replaced or erased.
    std::unordered_map<ID3D12RootSignature*, std::shared_ptr<const RootLayout>> rootLayouts;
    // Holds serials as well as addresses, so decay can pass over an entry whose resource is gone
    // by then.
    std::vector<CheckedResource> touched;
    std::vector<std::pair<std::string, u32>> violations; // line, times seen
    // Maps a line to its position in violations. Positions stay right because lines are only
    // appended until takeStateViolations clears both containers together.
    std::unordered_map<std::string, size_t> violationIndex;
    u64 violationsLeftOut = 0;
};

// Never destroyed: a probe may forget its resource while the process ends.
Checker& checker() {
    // A function-local static is initialized once even when several threads arrive together, so no
    // lock is needed to reach the Checker.
    static Checker* instance = new Checker();
    return *instance;
}

// ---- Names for the report ----------------------------------------------------------------

std::string stateName(D3D12_RESOURCE_STATES state) {
    static const std::pair<D3D12_RESOURCE_STATES, const char*> BITS[] = {
        {D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER, "VERTEX_AND_CONSTANT_BUFFER"},
        {D3D12_RESOURCE_STATE_INDEX_BUFFER, "INDEX_BUFFER"},
        {D3D12_RESOURCE_STATE_RENDER_TARGET, "RENDER_TARGET"},
        {D3D12_RESOURCE_STATE_UNORDERED_ACCESS, "UNORDERED_ACCESS"},
        {D3D12_RESOURCE_STATE_DEPTH_WRITE, "DEPTH_WRITE"},
        {D3D12_RESOURCE_STATE_DEPTH_READ, "DEPTH_READ"},
        {D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE, "NON_PIXEL_SHADER_RESOURCE"},
        {D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE, "PIXEL_SHADER_RESOURCE"},
        {D3D12_RESOURCE_STATE_STREAM_OUT, "STREAM_OUT"},
        {D3D12_RESOURCE_STATE_INDIRECT_ARGUMENT, "INDIRECT_ARGUMENT"},
        {D3D12_RESOURCE_STATE_COPY_DEST, "COPY_DEST"},
        {D3D12_RESOURCE_STATE_COPY_SOURCE, "COPY_SOURCE"},
        {D3D12_RESOURCE_STATE_RESOLVE_DEST, "RESOLVE_DEST"},
        {D3D12_RESOURCE_STATE_RESOLVE_SOURCE, "RESOLVE_SOURCE"},
    };
    // These two go before the bit loop: COMMON has no bits and would give an empty name, and
    // GENERIC_READ is a union that would be spelled out as six names.
    if (state == COMMON) return "COMMON";
    if (state == D3D12_RESOURCE_STATE_GENERIC_READ) return "GENERIC_READ";
    std::string name;
    u32 left = u32(state);
    // Each named bit is removed from left once written, so what remains after the loop is exactly
    // the bits the table lacks. PIXEL_SHADER_RESOURCE and COPY_SOURCE together give
    // "PIXEL_SHADER_RESOURCE|COPY_SOURCE", in table order.
    for (const auto& bit : BITS) {
        if (!(left & u32(bit.first))) continue;
        left &= ~u32(bit.first);
        name += (name.empty() ? "" : "|") + std::string(bit.second);
    }
    if (left) {
        // Room for "0x", eight hex digits and the terminator, 11 characters at most.
        char rest[16];
        snprintf(rest, sizeof rest, "0x%x", left);
        name += (name.empty() ? "" : "|") + std::string(rest);
    }
    return name;
}

const char* formatName(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM: return "R8G8B8A8_UNORM";
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB: return "R8G8B8A8_UNORM_SRGB";
    case DXGI_FORMAT_B8G8R8A8_UNORM: return "B8G8R8A8_UNORM";
    case DXGI_FORMAT_R8_UNORM: return "R8_UNORM";
    case DXGI_FORMAT_BC1_UNORM: return "BC1_UNORM";
    case DXGI_FORMAT_BC2_UNORM: return "BC2_UNORM";
    case DXGI_FORMAT_BC3_UNORM: return "BC3_UNORM";
    case DXGI_FORMAT_R32_TYPELESS: return "R32_TYPELESS";
    case DXGI_FORMAT_R32_FLOAT: return "R32_FLOAT";
    case DXGI_FORMAT_D32_FLOAT: return "D32_FLOAT";
    case DXGI_FORMAT_UNKNOWN: return "UNKNOWN";
    // Null tells describe to print the format's number instead, so a format missing here still
    // shows up in a report.
    default: return nullptr;
    }
}

std::string describe(const ResourceRecord& r) {
    char text[160];
    if (r.desc.Dimension == D3D12_RESOURCE_DIMENSION_BUFFER) {
        snprintf(text, sizeof text, "buffer of %llu bytes", static_cast<unsigned long long>(r.desc.Width));
        return text;
    }
    char format[32];
    const char* name = formatName(r.desc.Format);
    // The buffer is filled only when there is no name, and the conditional below reads it only in
    // that same case.
    if (!name) snprintf(format, sizeof format, "format %d", int(r.desc.Format));
    snprintf(text, sizeof text, "texture %llux%u %s, %u level%s", static_cast<unsigned long long>(r.desc.Width),
             r.desc.Height, name ? name : format, r.mipLevels, r.mipLevels == 1 ? "" : "s");
    std::string described = text;
    // Added only for arrays. The text is also part of what makes two violations equal, so
    // resources with the same description share one line and its count.
    if (r.arraySize > 1) described += ", " + std::to_string(r.arraySize) + " slices";
    return described;
}

const char* listTypeName(D3D12_COMMAND_LIST_TYPE type) {
    switch (type) {
    case D3D12_COMMAND_LIST_TYPE_DIRECT: return "direct";
    case D3D12_COMMAND_LIST_TYPE_BUNDLE: return "bundle";
    case D3D12_COMMAND_LIST_TYPE_COMPUTE: return "compute";
    case D3D12_COMMAND_LIST_TYPE_COPY: return "copy";
    default: return "other";
    }
}

// "subresource 3", "subresources 0-2, 5", or "all 9 subresources".
std::string subresourceNames(const std::vector<u32>& subresources, size_t total) {
    // A resource with a single subresource is still named by its index, hence the total > 1 test.
    // The size comparison relies on the list holding no duplicates.
    if (subresources.size() == total && total > 1) return "all " + std::to_string(total) + " subresources";
    std::string names = subresources.size() == 1 ? "subresource " : "subresources ";
    // Each pass takes one run of consecutive numbers. For 0, 1, 2, 5 the first pass moves last to
    // the 2 and writes "0-2", and the second writes ", 5". The input must be in ascending order
    // for runs to be found.
    for (size_t i = 0; i < subresources.size();) {
        size_t last = i;
        while (last + 1 < subresources.size() && subresources[last + 1] == subresources[last] + 1) ++last;
        if (i > 0) names += ", ";
        names += std::to_string(subresources[i]);
        if (last > i) names += "-" + std::to_string(subresources[last]);
        i = last + 1;
    }
    return names;
}

void addViolation(Checker& c, const std::string& line) {
    // A line already kept is counted even when the table is full; the limit only turns away new
    // text.
    const auto seen = c.violationIndex.find(line);
    if (seen != c.violationIndex.end()) {
        ++c.violations[seen->second].second;
    } else if (c.violations.size() < MOST_VIOLATION_LINES) {
        c.violationIndex.emplace(line, c.violations.size());
        c.violations.emplace_back(line, 1);
    } else {
        // A turned-away line is not remembered, so each repeat of it raises this number again: it
        // counts occurrences, not distinct lines.
        ++c.violationsLeftOut;
    }
}

// Subresources found in a state other than the one expected.
struct Mismatch {
    u32 subresource;
    D3D12_RESOURCE_STATES found;
};

// One line per state found: what, which resource and subresources, expected and found.
void reportMismatches(Checker& c, const std::string& what, const ResourceRecord& r,
                      const std::vector<Mismatch>& mismatches, const std::string& expected,
                      D3D12_COMMAND_LIST_TYPE type) {
    // Marks entries already covered by an earlier line. With subresources 0 and 2 found in COMMON
    // and 1 in COPY_DEST, the pass for 0 also takes 2, the pass for 1 makes a second line, and 2
    // is then skipped. An empty list reports nothing.
    std::vector<bool> reported(mismatches.size(), false);
    for (size_t i = 0; i < mismatches.size(); ++i) {
        if (reported[i]) continue;
        std::vector<u32> subresources;
        for (size_t k = i; k < mismatches.size(); ++k) {
            if (reported[k] || mismatches[k].found != mismatches[i].found) continue;
            reported[k] = true;
            subresources.push_back(mismatches[k].subresource);
        }
        addViolation(c, what + ": " + describe(r) + ", " + subresourceNames(subresources, r.states.size()) +
                            ": expected " + expected + ", found " + stateName(mismatches[i].found) + " (" +
                            listTypeName(type) + " list)");
    }
}

// ---- Resources and their subresources ------------------------------------------------------

u32 planeCountOf(DXGI_FORMAT format) {
    // Combined depth-stencil formats keep depth and stencil in separate planes, each with its own
    // subresources, so a texture of this kind has twice as many states.
    switch (format) {
    case DXGI_FORMAT_R32G8X24_TYPELESS:
    case DXGI_FORMAT_D32_FLOAT_S8X24_UINT:
    case DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS:
    case DXGI_FORMAT_X32_TYPELESS_G8X24_UINT:
    case DXGI_FORMAT_R24G8_TYPELESS:
    case DXGI_FORMAT_D24_UNORM_S8_UINT:
    case DXGI_FORMAT_R24_UNORM_X8_TYPELESS:
    case DXGI_FORMAT_X24_TYPELESS_G8_UINT: return 2;
    default: return 1;
    }
}

u32 fullChainLength(const D3D12_RESOURCE_DESC& desc) {
    u64 side = desc.Width > desc.Height ? desc.Width : desc.Height;
    // Only a 3D texture's depth shrinks with each level; for other textures the same field is the
    // array size and must not lengthen the chain.
    if (desc.Dimension == D3D12_RESOURCE_DIMENSION_TEXTURE3D && desc.DepthOrArraySize > side)
        side = desc.DepthOrArraySize;
    u32 levels = 1;
    // Halves, rounding down, until the largest side is 1: a 256x64 texture goes 256, 128, 64, 32,
    // 16, 8, 4, 2, 1 and has 9 levels. A side of 0 or 1 gives 1.
    while (side > 1) {
        side /= 2;
        ++levels;
    }
    return levels;
}

void forgetResource(ID3D12Resource* resource, u64 serial);

// {6d3b0f7e-4c21-4a8e-b5d2-91e07c3a6f48}
const GUID FORGET_ON_DESTRUCTION_GUID = {0x6d3b0f7e, 0x4c21, 0x4a8e, {0xb5, 0xd2, 0x91, 0xe0, 0x7c, 0x3a, 0x6f, 0x48}};

// Set as a resource's private data, it is released when Direct3D 12 destroys
// the resource; the checker then forgets the resource, so that a new one at the
// same address starts afresh.
struct ForgetOnDestruction final : IUnknown {
    ID3D12Resource* resource;
    u64 serial;
    // The first reference belongs to registerResource, which gives it up once the resource has
    // taken its own.
    ULONG references = 1;

    ForgetOnDestruction(ID3D12Resource* resource, u64 serial) : resource(resource), serial(serial) {}
    virtual ~ForgetOnDestruction() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid != __uuidof(IUnknown)) return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because the member no longer exists once the object has deleted itself.
        const ULONG left = --references;
        if (left == 0) {
            // Must come before the delete, since both arguments are members of this object.
            forgetResource(resource, serial);
            delete this;
        }
        return left;
    }
};

// Makes a fresh record with every subresource in the initial state and ties its lifetime to the
// resource through a probe. A record already at the address is replaced. The caller must hold the
// lock.
ResourceRecord& registerResource(Checker& c, ID3D12Resource* resource, D3D12_RESOURCE_STATES initial) {
    ResourceRecord r = {};
    r.serial = c.nextSerial++;
    resource->GetDesc(&r.desc);
    const bool buffer = r.desc.Dimension == D3D12_RESOURCE_DIMENSION_BUFFER;
    // A level count of 0 in a description asks for the full chain, so it is computed here; left at
    // 0, the resource would have no subresources to check.
    r.mipLevels = buffer ? 1 : r.desc.MipLevels > 0 ? r.desc.MipLevels : fullChainLength(r.desc);
    // The depth of a 3D texture is not an array: its slices at one level share a single
    // subresource.
    r.arraySize = buffer || r.desc.Dimension == D3D12_RESOURCE_DIMENSION_TEXTURE3D || r.desc.DepthOrArraySize == 0
                      ? 1
                      : r.desc.DepthOrArraySize;
    r.planeCount = buffer ? 1 : planeCountOf(r.desc.Format);
    r.stateless = buffer || (r.desc.Flags & D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS);
    // For example, a cube texture with 9 levels and one plane has 9 * 6 * 1 = 54 subresources. The
    // product is taken in size_t.
    const size_t subresourceCount = size_t(r.mipLevels) * r.arraySize * r.planeCount;
    r.states.assign(subresourceCount, initial);
    r.promotedToRead.assign(subresourceCount, false);
    ForgetOnDestruction* probe = new ForgetOnDestruction(resource, r.serial);
    if (SUCCEEDED(resource->SetPrivateDataInterface(FORGET_ON_DESTRUCTION_GUID, probe))) {
        probe->Release(); // the resource holds it now
    } else {
        delete probe; // never set: it must not forget the resource
    }
    // Written after the private data is set: if that released the probe of an earlier
    // registration, the older record is already gone and this one takes its place. The moved-from
    // r must not be read afterwards.
    ResourceRecord& stored = c.resources[resource];
    stored = std::move(r);
    return stored;
}

// The record of a resource, made on first sight for one the device did not make
// (a swap chain's back buffer), which starts in COMMON, as DXGI documents.
ResourceRecord& recordOf(Checker& c, ID3D12Resource* resource) {
    // The returned reference survives later insertions into the map, but not the erasure of its
    // own entry, so it may be used only while the lock is held.
    const auto found = c.resources.find(resource);
    return found != c.resources.end() ? found->second : registerResource(c, resource, COMMON);
}

CheckedResource checkedResourceOf(Checker& c, ID3D12Resource* resource) {
    // Looking up the serial may register the resource, so even the first command that names an
    // unknown resource gets an identity that replay can match.
    return {resource, resource ? recordOf(c, resource).serial : 0};
}

// The record of a resource that is still the one named, or null.
ResourceRecord* liveRecord(Checker& c, const CheckedResource& named) {
    if (!named.resource) return nullptr;
    // Searches without registering. A differing serial means the address now belongs to another
    // resource, whose states an old command or view must not change.
    const auto found = c.resources.find(named.resource);
    return found != c.resources.end() && found->second.serial == named.serial ? &found->second : nullptr;
}

void forgetResource(ID3D12Resource* resource, u64 serial) {
    Checker& c = checker();
    // Takes the lock itself, because the probe calls this from whichever thread drops the last
    // reference, with or without the Checker already locked there.
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    const auto found = c.resources.find(resource);
    // The serial test keeps a late call for an old resource from erasing the record of a newer one
    // at the same address.
    if (found != c.resources.end() && found->second.serial == serial) c.resources.erase(found);
}

// Mips, array slices and planes a view covers; counts are clipped to the resource.
struct ViewSpan {
    u32 firstMip, mips;
    u32 firstSlice, slices;
    u32 firstPlane, planes;
};
// Larger than any real count, so clipping turns it into "the rest": from mip 2 of 5 levels it
// becomes 3.
const u32 EVERY = UINT32_MAX;

std::vector<u32> subresourcesOf(const ResourceRecord& r, const ViewSpan& span) {
    std::vector<u32> subresources;
    // A start outside the resource covers nothing. The test also protects the subtractions below,
    // which are unsigned and would wrap to huge counts.
    if (span.firstMip >= r.mipLevels || span.firstSlice >= r.arraySize || span.firstPlane >= r.planeCount)
        return subresources;
    // Compared against what is left instead of adding first and count, because a count of EVERY
    // would overflow the sum.
    const u32 mips = span.mips < r.mipLevels - span.firstMip ? span.mips : r.mipLevels - span.firstMip;
    const u32 slices = span.slices < r.arraySize - span.firstSlice ? span.slices : r.arraySize - span.firstSlice;
    const u32 planes = span.planes < r.planeCount - span.firstPlane ? span.planes : r.planeCount - span.firstPlane;
    // Visits planes, then slices, then mips, which yields ascending indices as subresourceNames
    // expects. With 4 levels and 6 slices, mip 1 of slice 2 in plane 1 is 1 + (2 + 1 * 6) * 4 =
    // 33.
    for (u32 plane = span.firstPlane; plane < span.firstPlane + planes; ++plane) {
        for (u32 slice = span.firstSlice; slice < span.firstSlice + slices; ++slice) {
            for (u32 mip = span.firstMip; mip < span.firstMip + mips; ++mip)
                subresources.push_back(mip + (slice + plane * r.arraySize) * r.mipLevels);
        }
    }
    return subresources;
}

const ViewSpan WHOLE_RESOURCE = {0, EVERY, 0, EVERY, 0, EVERY};

// Translates a description into a span without looking at the resource. MipLevels and ArraySize
// may be UINT_MAX for "all remaining", which subresourcesOf clips like EVERY. Multisampled
// textures have one level, hence the fixed 0, 1.
ViewSpan spanOf(const D3D12_SHADER_RESOURCE_VIEW_DESC& d) {
    switch (d.ViewDimension) {
    case D3D12_SRV_DIMENSION_BUFFER: return {0, 1, 0, 1, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURE1D: return {d.Texture1D.MostDetailedMip, d.Texture1D.MipLevels, 0, 1, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURE1DARRAY:
        return {d.Texture1DArray.MostDetailedMip, d.Texture1DArray.MipLevels, d.Texture1DArray.FirstArraySlice,
                d.Texture1DArray.ArraySize, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURE2D:
        return {d.Texture2D.MostDetailedMip, d.Texture2D.MipLevels, 0, 1, d.Texture2D.PlaneSlice, 1};
    case D3D12_SRV_DIMENSION_TEXTURE2DARRAY:
        return {d.Texture2DArray.MostDetailedMip, d.Texture2DArray.MipLevels, d.Texture2DArray.FirstArraySlice,
                d.Texture2DArray.ArraySize, d.Texture2DArray.PlaneSlice, 1};
    case D3D12_SRV_DIMENSION_TEXTURE2DMS: return {0, 1, 0, 1, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURE2DMSARRAY:
        return {0, 1, d.Texture2DMSArray.FirstArraySlice, d.Texture2DMSArray.ArraySize, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURE3D: return {d.Texture3D.MostDetailedMip, d.Texture3D.MipLevels, 0, 1, 0, 1};
    // A cube view reads all six faces, which are six array slices.
    case D3D12_SRV_DIMENSION_TEXTURECUBE: return {d.TextureCube.MostDetailedMip, d.TextureCube.MipLevels, 0, 6, 0, 1};
    case D3D12_SRV_DIMENSION_TEXTURECUBEARRAY:
        // NumCubes counts cubes while a span counts faces. An "all remaining" value of UINT_MAX
        // wraps to 4294967290 when multiplied, which is still far above any array size and gets
        // clipped.
        return {d.TextureCubeArray.MostDetailedMip, d.TextureCubeArray.MipLevels, d.TextureCubeArray.First2DArrayFace,
                d.TextureCubeArray.NumCubes * 6, 0, 1};
    default: return WHOLE_RESOURCE;
    }
}

// An unordered-access view has a single level. The depth range of a 3D view is not used, because
// all depth slices of a level are one subresource.
ViewSpan spanOf(const D3D12_UNORDERED_ACCESS_VIEW_DESC& d) {
    switch (d.ViewDimension) {
    case D3D12_UAV_DIMENSION_BUFFER: return {0, 1, 0, 1, 0, 1};
    case D3D12_UAV_DIMENSION_TEXTURE1D: return {d.Texture1D.MipSlice, 1, 0, 1, 0, 1};
    case D3D12_UAV_DIMENSION_TEXTURE1DARRAY:
        return {d.Texture1DArray.MipSlice, 1, d.Texture1DArray.FirstArraySlice, d.Texture1DArray.ArraySize, 0, 1};
    case D3D12_UAV_DIMENSION_TEXTURE2D: return {d.Texture2D.MipSlice, 1, 0, 1, d.Texture2D.PlaneSlice, 1};
    case D3D12_UAV_DIMENSION_TEXTURE2DARRAY:
        return {d.Texture2DArray.MipSlice, 1, d.Texture2DArray.FirstArraySlice, d.Texture2DArray.ArraySize,
                d.Texture2DArray.PlaneSlice, 1};
    case D3D12_UAV_DIMENSION_TEXTURE3D: return {d.Texture3D.MipSlice, 1, 0, 1, 0, 1};
    default: return WHOLE_RESOURCE;
    }
}

// Like the unordered-access overload, one level per view and one subresource per level of a 3D
// texture; the multisampled kinds have no level field, so level 0 is used.
ViewSpan spanOf(const D3D12_RENDER_TARGET_VIEW_DESC& d) {
    switch (d.ViewDimension) {
    case D3D12_RTV_DIMENSION_BUFFER: return {0, 1, 0, 1, 0, 1};
    case D3D12_RTV_DIMENSION_TEXTURE1D: return {d.Texture1D.MipSlice, 1, 0, 1, 0, 1};
    case D3D12_RTV_DIMENSION_TEXTURE1DARRAY:
        return {d.Texture1DArray.MipSlice, 1, d.Texture1DArray.FirstArraySlice, d.Texture1DArray.ArraySize, 0, 1};
    case D3D12_RTV_DIMENSION_TEXTURE2D: return {d.Texture2D.MipSlice, 1, 0, 1, d.Texture2D.PlaneSlice, 1};
    case D3D12_RTV_DIMENSION_TEXTURE2DARRAY:
        return {d.Texture2DArray.MipSlice, 1, d.Texture2DArray.FirstArraySlice, d.Texture2DArray.ArraySize,
                d.Texture2DArray.PlaneSlice, 1};
    case D3D12_RTV_DIMENSION_TEXTURE2DMS: return {0, 1, 0, 1, 0, 1};
    case D3D12_RTV_DIMENSION_TEXTURE2DMSARRAY:
        return {0, 1, d.Texture2DMSArray.FirstArraySlice, d.Texture2DMSArray.ArraySize, 0, 1};
    case D3D12_RTV_DIMENSION_TEXTURE3D: return {d.Texture3D.MipSlice, 1, 0, 1, 0, 1};
    default: return WHOLE_RESOURCE;
    }
}

// A depth view writes every plane of its level (depth and stencil).
ViewSpan spanOf(const D3D12_DEPTH_STENCIL_VIEW_DESC& d) {
    switch (d.ViewDimension) {
    case D3D12_DSV_DIMENSION_TEXTURE1D: return {d.Texture1D.MipSlice, 1, 0, 1, 0, EVERY};
    case D3D12_DSV_DIMENSION_TEXTURE1DARRAY:
        return {d.Texture1DArray.MipSlice, 1, d.Texture1DArray.FirstArraySlice, d.Texture1DArray.ArraySize, 0, EVERY};
    case D3D12_DSV_DIMENSION_TEXTURE2D: return {d.Texture2D.MipSlice, 1, 0, 1, 0, EVERY};
    case D3D12_DSV_DIMENSION_TEXTURE2DARRAY:
        return {d.Texture2DArray.MipSlice, 1, d.Texture2DArray.FirstArraySlice, d.Texture2DArray.ArraySize, 0, EVERY};
    case D3D12_DSV_DIMENSION_TEXTURE2DMS: return {0, 1, 0, 1, 0, EVERY};
    case D3D12_DSV_DIMENSION_TEXTURE2DMSARRAY:
        return {0, 1, d.Texture2DMSArray.FirstArraySlice, d.Texture2DMSArray.ArraySize, 0, EVERY};
    default: return WHOLE_RESOURCE;
    }
}

// A view without a description: every subresource for a shader-resource view,
// the first level of every slice for the others.
template <typename Desc>
ViewSpan spanOfView(const Desc* desc, bool shaderResource) {
    // The overload is picked by the pointer's type, so even a null description must arrive as a
    // typed pointer.
    if (desc) return spanOf(*desc);
    return shaderResource ? WHOLE_RESOURCE : ViewSpan{0, 1, 0, EVERY, 0, EVERY};
}

template <typename Desc>
void noteView(ViewKind kind, ID3D12Resource* resource, const Desc* desc, D3D12_CPU_DESCRIPTOR_HANDLE at) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    // For a null resource the kind is still stored, with no subresources. The entry overwrites
    // whatever the slot showed before, so a stale view cannot be replayed from it.
    ViewRecord view = {kind, {nullptr, 0}, {}};
    if (resource) {
        ResourceRecord& r = recordOf(c, resource);
        view.resource = {resource, r.serial};
        view.subresources = subresourcesOf(r, spanOfView(desc, kind == VIEW_SHADER_RESOURCE));
    }
    c.views[at.ptr] = std::move(view);
}

const HeapRecord* heapHoldingGpuHandle(const Checker& c, u64 handle) {
    for (const HeapRecord& heap : c.heaps) {
        // The order of the tests matters: gpuStart filters out heaps shaders cannot see, and
        // handle >= gpuStart keeps the unsigned subtraction from wrapping. With a start of 1000,
        // an increment of 32 and 4 descriptors, 1127 falls in slot 3 and 1128 gives 4, which is
        // outside.
        if (heap.gpuStart && handle >= heap.gpuStart && (handle - heap.gpuStart) / heap.increment < heap.count)
            return &heap;
    }
    return nullptr;
}

const HeapRecord* heapHoldingCpuHandle(const Checker& c, SIZE_T handle) {
    for (const HeapRecord& heap : c.heaps) {
        if (handle >= heap.cpuStart && (handle - heap.cpuStart) / heap.increment < heap.count) return &heap;
    }
    return nullptr;
}

// ---- States and their rules ---------------------------------------------------------------

D3D12_RESOURCE_STATES statesAllowedOn(D3D12_COMMAND_LIST_TYPE type) {
    // Direct lists, and types without a case here, get every bit set, so the mask test in
    // checkListMayUse cannot fail for them.
    switch (type) {
    case D3D12_COMMAND_LIST_TYPE_COMPUTE:
        return D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER | D3D12_RESOURCE_STATE_UNORDERED_ACCESS |
               D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_INDIRECT_ARGUMENT |
               D3D12_RESOURCE_STATE_COPY_DEST | D3D12_RESOURCE_STATE_COPY_SOURCE;
    case D3D12_COMMAND_LIST_TYPE_COPY: return D3D12_RESOURCE_STATE_COPY_DEST | D3D12_RESOURCE_STATE_COPY_SOURCE;
    default: return D3D12_RESOURCE_STATES(~0u);
    }
}

void checkListMayUse(Checker& c, D3D12_COMMAND_LIST_TYPE type, const ResourceRecord& r, u32 subresource,
                     D3D12_RESOURCE_STATES state, const char* as) {
    const D3D12_RESOURCE_STATES allowed = statesAllowedOn(type);
    // COMMON passes on every list type because it has no bits. For a combined state a single
    // disallowed bit is enough to report it.
    if (!(state & ~allowed)) return;
    const std::string subresources = subresource == ALL_SUBRESOURCES ? std::string("all subresources")
                                                                     : subresourceNames({subresource}, r.states.size());
    addViolation(c, std::string("state a ") + listTypeName(type) + " list may not use, as " + as + ": " +
                        describe(r) + ", " + subresources + ": expected one of COMMON|" + stateName(allowed) +
                        ", found " + stateName(state) + " (" + listTypeName(type) + " list)");
}

// Every needed bit must be present: a texture in PIXEL_SHADER_RESOURCE alone does not satisfy a
// view that needs both shader-resource states. Extra bits do no harm.
bool holds(D3D12_RESOURCE_STATES state, D3D12_RESOURCE_STATES needed) { return (state & needed) == needed; }
bool readOnly(D3D12_RESOURCE_STATES state) { return !(state & WRITE_STATES); }

bool promotable(const ResourceRecord& r, D3D12_RESOURCE_STATES needed) {
    // Comes before the stateless test, so that not even a simultaneous-access texture is promoted
    // to a depth state.
    if (needed & DEPTH_STATES) return false;
    // Each needed bit must be among the promotable ones, so a COMMON texture may become COPY_DEST
    // by use but not RENDER_TARGET or UNORDERED_ACCESS.
    return r.stateless || !(needed & ~TEXTURE_PROMOTIONS);
}

void touch(Checker& c, ResourceRecord& r, ID3D12Resource* resource) {
    // Called before a replay step changes any state, so that whatever is promoted during this
    // execution is visited by decay.
    if (r.touched) return;
    r.touched = true;
    c.touched.push_back({resource, r.serial});
}

std::vector<u32> everySubresource(const ResourceRecord& r) {
    std::vector<u32> all(r.states.size());
    for (u32 i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

// The subresources a command names; none when it names one the resource lacks.
std::vector<u32> subresourcesNamed(const ResourceRecord& r, u32 subresource) {
    if (subresource == ALL_SUBRESOURCES) return everySubresource(r);
    // An index past the end would otherwise reach states[s] in the replay functions, which do not
    // check it again.
    if (subresource < r.states.size()) return {subresource};
    return {};
}

// An access that needs the subresources in `needed`: a COMMON subresource (or
// one promoted to a read state, for a further read) is promoted when Direct3D 12
// promotes it; any other state is a violation.
void requireStates(Checker& c, ResourceRecord& r, const std::vector<u32>& subresources,
                   D3D12_RESOURCE_STATES needed, const std::string& what, D3D12_COMMAND_LIST_TYPE type) {
    std::vector<Mismatch> mismatches;
    for (u32 s : subresources) {
        D3D12_RESOURCE_STATES& state = r.states[s];
        // Nothing changes when the state already covers the access, including the promotedToRead
        // mark.
        if (holds(state, needed)) continue;
        // Only a state reached by promotion may gain further read bits this way; a read state set
        // by a transition has to name all its reads.
        const bool promotedAlready = r.promotedToRead[s] && readOnly(needed);
        if (promotable(r, needed) && (state == COMMON || promotedAlready)) {
            // Bits accumulate. A COMMON texture read by a pixel shader becomes
            // PIXEL_SHADER_RESOURCE, and a later copy from it adds COPY_SOURCE. A copy to it after
            // that is a mismatch, since the state is no longer COMMON and the access is a write.
            state = state | needed;
            r.promotedToRead[s] = readOnly(needed);
            continue;
        }
        // The state is left as found, so later commands are still judged against what the list
        // really established.
        mismatches.push_back({s, state});
    }
    reportMismatches(c, what, r, mismatches, stateName(needed), type);
}

void replayTransition(Checker& c, const RecordedCommand& command, D3D12_COMMAND_LIST_TYPE type) {
    ResourceRecord* r = liveRecord(c, command.resource);
    if (!r) return;
    touch(c, *r, command.resource.resource);
    std::vector<Mismatch> mismatches;
    for (u32 s : subresourcesNamed(*r, command.subresource)) {
        // The before-state must match exactly, not merely be contained: PIXEL_SHADER_RESOURCE is
        // reported when the subresource has also been promoted to COPY_SOURCE.
        if (r->states[s] != command.before) mismatches.push_back({s, r->states[s]});
        // The after-state is taken over even after a mismatch, so one wrong barrier does not make
        // the commands that follow it fail as well.
        r->states[s] = command.state;
        // An explicitly set state is no longer a promotion, so a texture that is not stateless
        // keeps it past the end of the execution on queues other than copy queues.
        r->promotedToRead[s] = false;
    }
    reportMismatches(c, "transition's before-state", *r, mismatches, stateName(command.before), type);
}

void replayAccess(Checker& c, const RecordedCommand& command, D3D12_COMMAND_LIST_TYPE type) {
    ResourceRecord* r = liveRecord(c, command.resource);
    if (!r) return;
    touch(c, *r, command.resource.resource);
    requireStates(c, *r, subresourcesNamed(*r, command.subresource), command.state, command.what, type);
}

// What the views of a table range must be and the state they need; false for
// ranges whose descriptors show no tracked resource (constants, samplers).
bool rangeNeeds(D3D12_DESCRIPTOR_RANGE_TYPE rangeType, bool dispatch, D3D12_SHADER_VISIBILITY visibility,
                ViewKind& kind, D3D12_RESOURCE_STATES& needed, const char*& what) {
    // The three output arguments are set only when the result is true, so callers must not read
    // them otherwise.
    if (rangeType == D3D12_DESCRIPTOR_RANGE_TYPE_UAV) {
        kind = VIEW_UNORDERED_ACCESS;
        needed = D3D12_RESOURCE_STATE_UNORDERED_ACCESS;
        what = dispatch ? "unordered-access view of a dispatch" : "unordered-access view of a draw";
        return true;
    }
    if (rangeType != D3D12_DESCRIPTOR_RANGE_TYPE_SRV) return false;
    kind = VIEW_SHADER_RESOURCE;
    what = dispatch ? "shader-resource view of a dispatch" : "shader-resource view of a draw";
    // A dispatch has no pixel stage, so visibility plays no part there. In a draw, visibility to a
    // single stage other than pixel leads to the same state.
    if (dispatch || (visibility != D3D12_SHADER_VISIBILITY_PIXEL && visibility != D3D12_SHADER_VISIBILITY_ALL)) {
        needed = D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
    } else if (visibility == D3D12_SHADER_VISIBILITY_PIXEL) {
        needed = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    } else {
        // Visible to all stages, the view may be read by pixel and other shaders alike, so both
        // bits are needed and one of them alone is a violation.
        needed = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
    }
    return true;
}

// The views a bound table shows, read from the descriptors as they are now.
void replayTable(Checker& c, const RootParameterTable& parameter, u32 index, u64 gpuHandle, bool dispatch,
                 D3D12_COMMAND_LIST_TYPE type) {
    const HeapRecord* heap = heapHoldingGpuHandle(c, gpuHandle);
    if (!heap) return;
    // The slot where the table begins. It is below the heap's count because the lookup succeeded,
    // so the subtraction on the next line cannot wrap.
    const u64 first = (gpuHandle - heap->gpuStart) / heap->increment;
    const u64 available = heap->count - first; // a table reads no further than its heap's end
    for (const TableRange& range : parameter.ranges) {
        ViewKind kind;
        D3D12_RESOURCE_STATES needed;
        const char* what;
        // The offset test comes first so that the subtraction below stays positive, and rangeNeeds
        // must succeed before kind, needed and what are read.
        if (range.offset >= available || !rangeNeeds(range.type, dispatch, parameter.visibility, kind, needed, what))
            continue;
        // Clips unbounded ranges too. With 100 descriptors and a table at slot 90, 10 are
        // available; an unbounded range at offset 4 then covers 6.
        const u64 count = range.count < available - range.offset ? range.count : available - range.offset;
        for (u64 i = 0; i < count; ++i) {
            // Views are stored by CPU handle, so the slot index found through the GPU handle is
            // applied to the heap's CPU start.
            const auto view = c.views.find(heap->cpuStart + SIZE_T(first + range.offset + i) * heap->increment);
            // An empty slot or one with another kind of view is passed over without a report, as
            // only resource states are judged here.
            if (view == c.views.end() || view->second.kind != kind) continue;
            ResourceRecord* r = liveRecord(c, view->second.resource); // null views and destroyed resources pass
            if (!r) continue;
            touch(c, *r, view->second.resource.resource);
            requireStates(c, *r, view->second.subresources, needed,
                          std::string(what) + " (root parameter " + std::to_string(index) + ")", type);
        }
    }
}

void replayTables(Checker& c, const RecordedCommand& command, D3D12_COMMAND_LIST_TYPE type) {
    // Not null: recordDraw and recordDispatch add a TABLES command only when they have a layout.
    const RootLayout& layout = *command.layout;
    for (const BoundTable& bound : command.tables) {
        // Bindings are recorded without being compared to the layout, so an index it lacks, or one
        // that is no descriptor table, is dropped here.
        if (bound.parameter >= layout.size() || !layout[bound.parameter].isTable) continue;
        replayTable(c, layout[bound.parameter], bound.parameter, bound.gpuHandle, command.dispatch, type);
    }
}

// At the end of ExecuteCommandLists: buffers, simultaneous-access textures,
// whatever a copy queue touched and whatever was promoted to a read state go
// back to COMMON.
void decay(Checker& c, D3D12_COMMAND_LIST_TYPE queueType) {
    for (const CheckedResource& touched : c.touched) {
        ResourceRecord* r = liveRecord(c, touched);
        if (!r) continue;
        r->touched = false;
        for (size_t s = 0; s < r->states.size(); ++s) {
            // A write state such as COPY_DEST on an ordinary texture is not covered by the last
            // two conditions, so it carries over into the next execution unless the queue is a
            // copy queue.
            if (queueType == D3D12_COMMAND_LIST_TYPE_COPY || r->stateless || r->promotedToRead[s]) {
                r->states[s] = COMMON;
                r->promotedToRead[s] = false;
            }
        }
    }
    c.touched.clear();
}

std::shared_ptr<const RootLayout> layoutOf(const D3D12_ROOT_SIGNATURE_DESC& desc) {
    // One entry per parameter, tables or not, so that a root parameter index can be used directly
    // as an index into the layout.
    auto layout = std::make_shared<RootLayout>(desc.NumParameters);
    for (u32 p = 0; p < desc.NumParameters; ++p) {
        const D3D12_ROOT_PARAMETER& parameter = desc.pParameters[p];
        RootParameterTable& table = (*layout)[p];
        table.isTable = parameter.ParameterType == D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
        table.visibility = parameter.ShaderVisibility;
        if (!table.isTable) continue;
        // The offset at which an appended range begins: the end of the range before it. Ranges of
        // 3 and 2 descriptors, both appended, followed by one at explicit offset 8 get the offsets
        // 0, 3 and 8.
        u64 next = 0;
        for (u32 k = 0; k < parameter.DescriptorTable.NumDescriptorRanges; ++k) {
            const D3D12_DESCRIPTOR_RANGE& range = parameter.DescriptorTable.pDescriptorRanges[k];
            const u64 offset = range.OffsetInDescriptorsFromTableStart == D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND
                                   ? next
                                   : range.OffsetInDescriptorsFromTableStart;
            // UINT_MAX marks an unbounded range. It is widened to the largest 64-bit value, which
            // replayTable cuts down to the end of the heap.
            const u64 count = range.NumDescriptors == UINT_MAX ? UINT64_MAX : range.NumDescriptors;
            table.ranges.push_back({range.RangeType, offset, count});
            next = count == UINT64_MAX ? UINT64_MAX : offset + count;
        }
    }
    return layout;
}

void setTable(std::vector<BoundTable>& tables, u32 parameter, u64 gpuHandle) {
    // Binding a parameter again replaces its handle, so the list holds at most one entry per
    // parameter and an overwritten table is not replayed.
    for (BoundTable& bound : tables) {
        if (bound.parameter == parameter) {
            bound.gpuHandle = gpuHandle;
            return;
        }
    }
    tables.push_back({parameter, gpuHandle});
}

// The view at a CPU handle as a target: its resource's subresources and the state they need.
void addTarget(Checker& c, ListRecording& list, SIZE_T handle, ViewKind kind, D3D12_RESOURCE_STATES state) {
    // The view is copied into the list at this moment, as Direct3D 12 reads target descriptors
    // when the command is recorded; reusing the slot later does not affect the recording. Tables
    // are different and are read at execution.
    const auto view = c.views.find(handle);
    if (view == c.views.end() || view->second.kind != kind || !view->second.resource.resource) return;
    list.targets.push_back({view->second.resource, view->second.subresources, state});
}

void pushAccess(ListRecording& list, const CheckedResource& resource, u32 subresource, D3D12_RESOURCE_STATES needed,
                const char* what) {
    RecordedCommand command;
    command.kind = RecordedCommand::ACCESS;
    command.resource = resource;
    command.subresource = subresource;
    command.state = needed;
    command.what = what;
    list.commands.push_back(std::move(command));
}

} // namespace

// ---- What the device makes ---------------------------------------------------------

void trackCreatedResource(ID3D12Resource* resource, D3D12_RESOURCE_STATES initial) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    // Should run before the resource is used elsewhere: a resource first seen in a view or command
    // is registered as COMMON, whatever state it was created in.
    registerResource(c, resource, initial);
}

void trackDescriptorHeap(ID3D12DescriptorHeap* heap, const D3D12_DESCRIPTOR_HEAP_DESC& desc, u32 increment) {
    // The handle lookups divide by the increment, so a heap without one is not tracked.
    if (increment == 0) return;
    HeapRecord record = {};
    D3D12_CPU_DESCRIPTOR_HANDLE cpu;
    heap->GetCPUDescriptorHandleForHeapStart(&cpu);
    record.cpuStart = cpu.ptr;
    if (desc.Flags & D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE) {
        D3D12_GPU_DESCRIPTOR_HANDLE gpu;
        heap->GetGPUDescriptorHandleForHeapStart(&gpu);
        record.gpuStart = gpu.ptr;
    }
    record.count = desc.NumDescriptors;
    record.increment = increment;

    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    // The memory of heaps that are gone, and the views they held, is this heap's now.
    const SIZE_T end = record.cpuStart + SIZE_T(record.count) * increment;
    // Runs backwards because erasing moves the later entries down, and those have already been
    // visited. The ranges are half-open, so a heap that merely begins where another ends is kept.
    for (size_t i = c.heaps.size(); i-- > 0;) {
        const HeapRecord& old = c.heaps[i];
        if (old.cpuStart < end && record.cpuStart < old.cpuStart + SIZE_T(old.count) * old.increment)
            c.heaps.erase(c.heaps.begin() + i);
    }
    // Without this, a slot not yet written in the new heap would still show a view of the heap
    // that used the memory before.
    for (u64 i = 0; i < record.count; ++i) c.views.erase(record.cpuStart + SIZE_T(i) * increment);
    c.heaps.push_back(record);
}

void trackRootSignature(ID3D12RootSignature* rootSignature, const void* blob, SIZE_T size) {
    ComRef<ID3D12RootSignatureDeserializer> deserializer;
    // Done before taking the lock, since it uses nothing of the Checker.
    const bool read = SUCCEEDED(D3D12CreateRootSignatureDeserializer(blob, size, IID_PPV_ARGS(&deserializer)));
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    if (!read) {
        // Removes the layout of an earlier root signature at the same address, which would
        // otherwise be applied to this one's tables.
        c.rootLayouts.erase(rootSignature);
        addViolation(c, "root signature the checker cannot read: its draws' and dispatches' tables go unchecked");
        return;
    }
    // The description belongs to the deserializer and goes away with it, so layoutOf copies out
    // everything it keeps.
    c.rootLayouts[rootSignature] = layoutOf(*deserializer->GetRootSignatureDesc());
}

void noteShaderResourceView(ID3D12Resource* resource, const D3D12_SHADER_RESOURCE_VIEW_DESC* desc,
                            D3D12_CPU_DESCRIPTOR_HANDLE at) {
    noteView(VIEW_SHADER_RESOURCE, resource, desc, at);
}

void noteUnorderedAccessView(ID3D12Resource* resource, const D3D12_UNORDERED_ACCESS_VIEW_DESC* desc,
                             D3D12_CPU_DESCRIPTOR_HANDLE at) {
    noteView(VIEW_UNORDERED_ACCESS, resource, desc, at);
}

void noteRenderTargetView(ID3D12Resource* resource, const D3D12_RENDER_TARGET_VIEW_DESC* desc,
                          D3D12_CPU_DESCRIPTOR_HANDLE at) {
    noteView(VIEW_RENDER_TARGET, resource, desc, at);
}

void noteDepthStencilView(ID3D12Resource* resource, const D3D12_DEPTH_STENCIL_VIEW_DESC* desc,
                          D3D12_CPU_DESCRIPTOR_HANDLE at) {
    noteView(VIEW_DEPTH_STENCIL, resource, desc, at);
}

void noteViewOfNoResource(D3D12_CPU_DESCRIPTOR_HANDLE at) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    // Overwrites the slot instead of leaving it, so that a view previously noted there is no
    // longer checked.
    c.views[at.ptr] = ViewRecord{VIEW_NONE, {nullptr, 0}, {}};
}

void noteCopiedViews(D3D12_CPU_DESCRIPTOR_HANDLE destination, D3D12_CPU_DESCRIPTOR_HANDLE source, u32 count,
                     u32 increment) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    for (u32 i = 0; i < count; ++i) {
        const auto view = c.views.find(source.ptr + SIZE_T(i) * increment);
        const SIZE_T at = destination.ptr + SIZE_T(i) * increment;
        if (view == c.views.end()) {
            // A source slot nothing is known about makes the destination unknown too; keeping the
            // old entry would check a view that has been overwritten.
            c.views.erase(at);
        } else {
            // Copied out first, because c.views[at] may insert and rehash the map, which
            // invalidates the iterator.
            ViewRecord copy = view->second;
            c.views[at] = std::move(copy);
        }
    }
}

// ---- What a list records -----------------------------------------------------------

void startRecording(ListRecording& list, D3D12_COMMAND_LIST_TYPE type) {
    // The type is read by recordBarriers while recording and again at execution, so it has to be
    // set before anything is recorded.
    list.type = type;
    list.commands.clear();
    clearBindings(list);
}

// Drops what later draws and dispatches would pick up. Commands already recorded hold their own
// copies of layouts and tables and are not affected.
void clearBindings(ListRecording& list) {
    list.graphicsLayout.reset();
    list.computeLayout.reset();
    list.graphicsTables.clear();
    list.computeTables.clear();
    list.targets.clear();
}

void recordBarriers(ListRecording& list, u32 count, const D3D12_RESOURCE_BARRIER* barriers) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    for (u32 i = 0; i < count; ++i) {
        const D3D12_RESOURCE_BARRIER& barrier = barriers[i];
        // A split barrier changes the state at its end.
        if (barrier.Type != D3D12_RESOURCE_BARRIER_TYPE_TRANSITION ||
            (barrier.Flags & D3D12_RESOURCE_BARRIER_FLAG_BEGIN_ONLY) || !barrier.Transition.pResource) {
            continue;
        }
        const D3D12_RESOURCE_TRANSITION_BARRIER& transition = barrier.Transition;
        const ResourceRecord& r = recordOf(c, transition.pResource);
        // Judged at recording time, as it depends only on the list's type and not on the tracked
        // states; a list that never executes can still produce these lines.
        checkListMayUse(c, list.type, r, transition.Subresource, transition.StateBefore, "a transition's before-state");
        checkListMayUse(c, list.type, r, transition.Subresource, transition.StateAfter, "a transition's after-state");
        RecordedCommand command;
        command.kind = RecordedCommand::TRANSITION;
        // The serial is fixed now, so if the resource is destroyed and its address reused before
        // execution, the replay passes the command over.
        command.resource = {transition.pResource, r.serial};
        command.subresource = transition.Subresource;
        command.before = transition.StateBefore;
        command.state = transition.StateAfter;
        list.commands.push_back(std::move(command));
    }
}

void recordCopy(ListRecording& list, ID3D12Resource* destination, u32 destinationSubresource, ID3D12Resource* source,
                u32 sourceSubresource) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    // The source is recorded before the destination. Copying a COMMON texture's subresource onto
    // itself therefore promotes it to COPY_SOURCE first and then reports the destination. A null
    // side is left out and the other is still recorded.
    if (source) {
        pushAccess(list, checkedResourceOf(c, source), sourceSubresource, D3D12_RESOURCE_STATE_COPY_SOURCE,
                   "copy source");
    }
    if (destination) {
        pushAccess(list, checkedResourceOf(c, destination), destinationSubresource, D3D12_RESOURCE_STATE_COPY_DEST,
                   "copy destination");
    }
}

void recordRootSignature(ListRecording& list, bool compute, ID3D12RootSignature* rootSignature) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    const auto found = c.rootLayouts.find(rootSignature);
    // An unknown root signature gives a null layout, and the draws or dispatches under it then
    // record no tables.
    std::shared_ptr<const RootLayout> layout = found != c.rootLayouts.end() ? found->second : nullptr;
    std::shared_ptr<const RootLayout>& current = compute ? list.computeLayout : list.graphicsLayout;
    // Another root signature starts with nothing bound.
    if (layout != current) (compute ? list.computeTables : list.graphicsTables).clear();
    // Setting the same root signature again finds the same layout object, so the tables bound so
    // far are kept.
    current = std::move(layout);
}

void recordTable(ListRecording& list, bool compute, u32 parameter, D3D12_GPU_DESCRIPTOR_HANDLE base) {
    // Only the list is touched, so no lock is taken. The handle is stored unresolved and looked up
    // in the heaps during replay.
    setTable(compute ? list.computeTables : list.graphicsTables, parameter, base.ptr);
}

void recordTargets(ListRecording& list, u32 count, const D3D12_CPU_DESCRIPTOR_HANDLE* renderTargets,
                   bool singleHandleToRange, const D3D12_CPU_DESCRIPTOR_HANDLE* depthStencil) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    list.targets.clear();
    // With a single handle the targets lie next to each other in one heap, and the heap's
    // increment is needed to find the ones after the first.
    const HeapRecord* rangeHeap = singleHandleToRange && count > 0 && renderTargets
                                      ? heapHoldingCpuHandle(c, renderTargets[0].ptr)
                                      : nullptr;
    for (u32 i = 0; renderTargets && i < count; ++i) {
        // Without a known heap the spacing is unknown, so no render target is recorded; the depth
        // view is still handled below.
        if (singleHandleToRange && !rangeHeap) break;
        // For a first handle of 1000, an increment of 32 and a count of 3, the targets are at
        // 1000, 1032 and 1064.
        const SIZE_T handle =
            singleHandleToRange ? renderTargets[0].ptr + SIZE_T(i) * rangeHeap->increment : renderTargets[i].ptr;
        addTarget(c, list, handle, VIEW_RENDER_TARGET, D3D12_RESOURCE_STATE_RENDER_TARGET);
    }
    if (depthStencil) addTarget(c, list, depthStencil->ptr, VIEW_DEPTH_STENCIL, D3D12_RESOURCE_STATE_DEPTH_WRITE);
}

void recordClear(ListRecording& list, D3D12_CPU_DESCRIPTOR_HANDLE view, D3D12_RESOURCE_STATES needed) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    const bool depth = needed == D3D12_RESOURCE_STATE_DEPTH_WRITE;
    const auto found = c.views.find(view.ptr);
    // The needed state decides which kind of view is expected. A slot that is unknown or holds
    // another kind records nothing, and a view of a null resource has no subresources to record.
    if (found == c.views.end() || found->second.kind != (depth ? VIEW_DEPTH_STENCIL : VIEW_RENDER_TARGET)) return;
    for (u32 subresource : found->second.subresources) {
        pushAccess(list, found->second.resource, subresource, needed,
                   depth ? "depth view of a clear" : "render target of a clear");
    }
}

void recordDraw(ListRecording& list) {
    // Targets are recorded before the tables, so a texture bound as both is first checked as a
    // target and then reported for the shader read. This happens even without a root signature.
    for (const TargetUse& target : list.targets) {
        const bool depth = target.state == D3D12_RESOURCE_STATE_DEPTH_WRITE;
        for (u32 subresource : target.subresources) {
            pushAccess(list, target.resource, subresource, target.state,
                       depth ? "depth view of a draw" : "render target of a draw");
        }
    }
    if (!list.graphicsLayout) return;
    RecordedCommand command;
    command.kind = RecordedCommand::TABLES;
    command.layout = list.graphicsLayout;
    // A copy, because each draw sees the tables bound at its own time; a later recordTable must
    // not change it.
    command.tables = list.graphicsTables;
    list.commands.push_back(std::move(command));
}

void recordDispatch(ListRecording& list) {
    if (!list.computeLayout) return;
    RecordedCommand command;
    command.kind = RecordedCommand::TABLES;
    // Makes replayTable ask for the compute form of the shader-resource state and name the
    // dispatch in reports.
    command.dispatch = true;
    command.layout = list.computeLayout;
    command.tables = list.computeTables;
    list.commands.push_back(std::move(command));
}

// ---- What a queue executes ---------------------------------------------------------

void executeRecordings(D3D12_COMMAND_LIST_TYPE queueType, const ListRecording* const* lists, u32 count) {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    for (u32 i = 0; i < count; ++i) {
        const ListRecording& list = *lists[i];
        // Reported once per list, and the list is still replayed so that the tracked states keep
        // following its commands.
        if (list.type != queueType) {
            addViolation(c, std::string("list executed on a queue of another type: a ") + listTypeName(list.type) +
                                " list on a " + listTypeName(queueType) + " queue");
        }
        // The recording is only read, so the same list can be executed again and is checked
        // against the states of that moment.
        for (const RecordedCommand& command : list.commands) {
            switch (command.kind) {
            case RecordedCommand::TRANSITION: replayTransition(c, command, list.type); break;
            case RecordedCommand::ACCESS: replayAccess(c, command, list.type); break;
            case RecordedCommand::TABLES: replayTables(c, command, list.type); break;
            }
        }
    }
    // Runs once after all lists, not after each, so a promotion made by one list is still in
    // effect for the next one in the same call.
    decay(c, queueType);
}

std::vector<std::string> takeStateViolations() {
    Checker& c = checker();
    std::lock_guard<std::recursive_mutex> lock(c.mutex);
    std::vector<std::string> lines;
    for (const auto& violation : c.violations) {
        // A line seen once stays as it is; one seen three times ends in " [3 times]".
        lines.push_back(violation.second == 1 ? violation.first
                                              : violation.first + " [" + std::to_string(violation.second) + " times]");
    }
    if (c.violationsLeftOut > 0)
        lines.push_back("and " + std::to_string(c.violationsLeftOut) + " more violations of other kinds");
    // Only the report is reset; tracked states stay, so checking goes on from where it was. The
    // index must be cleared with the lines, as it holds positions in them.
    c.violations.clear();
    c.violationIndex.clear();
    c.violationsLeftOut = 0;
    return lines;
}
