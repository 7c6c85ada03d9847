/*
 * Checks how the engine's growable array sizes its block, builds and destroys its slots, and
 * copies or moves elements, mostly by reading count, capacity and data straight after an
 * operation. Small element types make slot lifetime visible: one has a default that is not zero,
 * one owns a handle, one reports its destruction, and one holds inner arrays. The owning and
 * reporting types write to a log through a static pointer, which must be set before the array is
 * used and cleared before the log goes away. The logs are themselves dynamic arrays of plain
 * numbers, so those tests also lean on push and indexing.
 */
#include "engine/containers/dynamicArray.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

// A record whose default is "no handle", like the GPU handle records.
struct Handles {
    u32 vertexBuffer = 0xFFFFFFFFu;
    u32 indexBuffer = 0xFFFFFFFFu;
};

// Owns a handle and hands it back on destruction, like a texture; a moved-from
// value owns nothing.
struct OwnedHandle {
    // Log of handles given back. While it is null, destructors record nothing.
    static DynamicArray<u32>* released;
    u32 handle = 0xFFFFFFFFu;

    OwnedHandle() = default;
    // Without a copy constructor, an array of these can only grow by moving its elements.
    OwnedHandle(const OwnedHandle&) = delete;
    // Copies the number and leaves the source as it was, so a source with a live handle would
    // release it a second time.
    OwnedHandle& operator=(const OwnedHandle& other) {
        handle = other.handle;
        return *this;
    }
    // The source is reset to "no handle", so its destructor stays silent and the handle is
    // released once, by the new owner.
    OwnedHandle(OwnedHandle&& other) noexcept : handle(other.handle) { other.handle = 0xFFFFFFFFu; }
    ~OwnedHandle() {
        if (handle != 0xFFFFFFFFu && released) {
            released->push(handle);
        }
    }
};
DynamicArray<u32>* OwnedHandle::released = nullptr;

// Records the order in which slots are destroyed.
struct Tracked {
    static DynamicArray<i32>* destroyed;
    i32 id = -1;
    // Reports every destroyed slot, even one that was never given an id, which shows up as -1.
    ~Tracked() {
        if (destroyed) {
            destroyed->push(id);
        }
    }
};
DynamicArray<i32>* Tracked::destroyed = nullptr;

// An element with inner arrays, like a glTF node or a path of the town map.
struct Node {
    DynamicArray<u32> children;
    DynamicArray<f32> weights;
};

TEST(DynamicArray, ZeroFilledRecordIsAnEmptyArray) {
    // Raw bytes stand in for a record that was cleared with memset and never constructed. alignas
    // is needed because a plain byte array may sit at an address unfit for the array's fields.
    alignas(DynamicArray<u32>) unsigned char storage[sizeof(DynamicArray<u32>)];
    memset(storage, 0, sizeof storage);
    auto* array = reinterpret_cast<DynamicArray<u32>*>(storage);
    EXPECT_EQ(array->count, 0u);
    EXPECT_EQ(array->capacity, 0u);
    EXPECT_EQ(array->data, nullptr);
    array->push(7);
    EXPECT_EQ((*array)[0], 7u);
    // No destructor runs for an object in raw storage, so the block has to be freed by hand.
    array->free();
}

struct ReserveCase {
    u32 startCapacity;  // reached first by reserve(startCapacity - 1), or 0
    u32 request;
    u32 expectedCapacity;
};

TEST(DynamicArray, ReserveEndsStrictlyAboveTheRequest) {
    // Capacity must end above the request, not equal to it: from empty, 3 gives 4 but 4 gives 8,
    // and 100 ends at 128. A request no larger than the present capacity changes nothing, which is
    // why 4 at capacity 4 stays at 4, and 0 on an empty array allocates nothing.
    const ReserveCase cases[] = {
        {0, 0, 0}, {0, 1, 2}, {0, 2, 4}, {0, 3, 4}, {0, 4, 8}, {4, 5, 8}, {4, 3, 4}, {4, 4, 4}, {8, 100, 128},
    };
    for (const ReserveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startCapacity << ", reserve " << c.request);
        DynamicArray<u32> array;
        if (c.startCapacity) {
            // Asking for one less than a power of two lands exactly on it: reserve(3) gives 4 and
            // reserve(7) gives 8.
            array.reserve(c.startCapacity - 1);
            ASSERT_EQ(array.capacity, c.startCapacity);
        }
        array.reserve(c.request);
        EXPECT_EQ(array.capacity, c.expectedCapacity);
        EXPECT_EQ(array.count, 0u);
        EXPECT_EQ(array.data == nullptr, c.expectedCapacity == 0);
    }
}

TEST(DynamicArray, ReserveWithinCapacityKeepsTheBlock) {
    DynamicArray<u32> array;
    array.reserve(5);
    u32* block = array.data;
    array.reserve(7);
    EXPECT_EQ(array.data, block);
    EXPECT_EQ(array.capacity, 8u);
}

TEST(DynamicArray, PushGrowsFromFourByDoubling) {
    DynamicArray<u32> array;
    u32 expected[40];
    for (u32 i = 0; i < 40; ++i) {
        // Push, unlike reserve, fills the block before it grows. The fourth push (i = 3) still
        // fits in 4, the fifth makes it 8, and the thirty-third makes it 64.
        expected[i] = i < 4 ? 4 : i < 8 ? 8 : i < 16 ? 16 : i < 32 ? 32 : 64;
    }
    for (u32 i = 0; i < 40; ++i) {
        array.push(i * 3);
        ASSERT_EQ(array.capacity, expected[i]) << "after push " << i + 1;
        ASSERT_EQ(array.count, i + 1);
    }
    for (u32 i = 0; i < 40; ++i) {
        EXPECT_EQ(array[i], i * 3);
    }
}

TEST(DynamicArray, ResizeGrowsWithDefaultSlots) {
    DynamicArray<Handles> array;
    array.resize(3);
    EXPECT_EQ(array.count, 3u);
    ASSERT_EQ(array.capacity, 4u);
    // Goes one past count, through data, to show that the spare fourth slot is default-built too
    // and not left as raw or zeroed memory.
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(array.data[i].vertexBuffer, 0xFFFFFFFFu);
        EXPECT_EQ(array.data[i].indexBuffer, 0xFFFFFFFFu);
    }
}

TEST(DynamicArray, ResizeWithinCapacityOnlySetsCount) {
    DynamicArray<u32> array;
    for (u32 i = 0; i < 6; ++i) {
        array.push(100 + i);
    }
    u32* block = array.data;
    // Shrinking only lowers count. Slots 2 to 5 keep 102 to 105, and growing back within the
    // capacity brings them into view again; clear, by contrast, resets what it drops.
    array.resize(2);
    EXPECT_EQ(array.count, 2u);
    EXPECT_EQ(array.capacity, 8u);
    array.resize(6);
    EXPECT_EQ(array.data, block);
    for (u32 i = 0; i < 6; ++i) {
        EXPECT_EQ(array[i], 100 + i) << "slot " << i;
    }
}

TEST(DynamicArray, ResizePastCapacityKeepsElements) {
    DynamicArray<u32> array;
    array.push(1);
    array.push(2);
    array.resize(9);
    EXPECT_EQ(array.capacity, 16u);
    EXPECT_EQ(array.count, 9u);
    EXPECT_EQ(array[0], 1u);
    EXPECT_EQ(array[1], 2u);
}

TEST(DynamicArray, ClearKeepsTheBlockForTheNextPush) {
    DynamicArray<u32> array;
    for (u32 i = 0; i < 5; ++i) {
        array.push(i + 1);
    }
    u32* block = array.data;
    array.clear();
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.capacity, 8u);
    array.push(42);
    EXPECT_EQ(array.data, block);
    EXPECT_EQ(array[0], 42u);
}

TEST(DynamicArray, ClearedNumbersReadZero) {
    DynamicArray<u32> array;
    for (u32 i = 0; i < 3; ++i) {
        // A value other than zero, so that a slot left over from before the clear would show.
        array.push(0xABCDu);
    }
    array.clear();
    array.resize(3);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(array[i], 0u);
    }
}

// Handle 0 is a live handle, so a cleared slot must not read as one.
TEST(DynamicArray, ClearedHandleRecordsComeBackWithoutHandles) {
    DynamicArray<Handles> array;
    array.resize(3);
    for (u32 i = 0; i < 3; ++i) {
        // Slot 0 gets handle 0 here, so a clear that merely filled the memory with zeros would
        // fail the check below.
        array[i].vertexBuffer = i;
        array[i].indexBuffer = i + 10;
    }
    array.clear();
    array.resize(3);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(array[i].vertexBuffer, 0xFFFFFFFFu) << "slot " << i;
        EXPECT_EQ(array[i].indexBuffer, 0xFFFFFFFFu) << "slot " << i;
    }
}

// Points the handle log at a fresh array for each test. The log is a fixture member and so
// outlives the arrays declared inside the test bodies, whose destructors still write to it.
class OwnedHandleTest : public testing::Test {
protected:
    DynamicArray<u32> released;
    void SetUp() override { OwnedHandle::released = &released; }
    void TearDown() override { OwnedHandle::released = nullptr; }
};

TEST_F(OwnedHandleTest, GrowthKeepsHandlesAndReleasesNone) {
    {
        DynamicArray<OwnedHandle> textures;
        for (u32 i = 0; i < 9; ++i) {
            textures.push(OwnedHandle());
            // The handle is set in the slot after the push, so the temporary dies without one and
            // logs nothing.
            textures[i].handle = i;
        }
        EXPECT_EQ(textures.capacity, 16u);
        // Nine pushes have already moved the elements from 4 slots to 8 and then 16; this moves
        // them once more. A move that left the handle in the old slot would put an entry in the
        // log.
        textures.reserve(40);
        EXPECT_EQ(released.count, 0u);
        for (u32 i = 0; i < 9; ++i) {
            EXPECT_EQ(textures[i].handle, i);
        }
    }
    // Released once each, when the block goes, last slot first.
    ASSERT_EQ(released.count, 9u);
    // Slot 8 goes first, so the log reads 8, 7 and so on down to 0. The spare slots above it hold
    // no handle and leave no trace.
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(released[i], 8 - i);
    }
}

TEST_F(OwnedHandleTest, ClearReleasesTheElementsInUse) {
    DynamicArray<OwnedHandle> textures;
    textures.resize(2);
    textures[0].handle = 0;
    textures[1].handle = 5;
    textures.clear();
    ASSERT_EQ(released.count, 2u);
    // Clear works from the first slot up, the opposite of free. It leaves the slots without
    // handles, so the free that follows adds nothing to the log.
    EXPECT_EQ(released[0], 0u);
    EXPECT_EQ(released[1], 5u);
    textures.free();
    EXPECT_EQ(released.count, 2u);
}

TEST(DynamicArray, FreeDestroysEverySlotLastFirst) {
    DynamicArray<i32> destroyed;
    Tracked::destroyed = &destroyed;
    {
        DynamicArray<Tracked> array;
        array.resize(3);
        // Numbers all four slots, the spare one past count included, since free has to destroy the
        // whole block.
        for (u32 i = 0; i < array.capacity; ++i) {
            array.data[i].id = i32(i);
        }
        // Drops whatever was logged while the array was being built, so that only the destructions
        // done by free are counted.
        destroyed.clear();
        array.free();
        EXPECT_EQ(array.count, 0u);
        EXPECT_EQ(array.capacity, 0u);
        EXPECT_EQ(array.data, nullptr);
    }
    // Cleared before the assertion, which may leave the test early and would otherwise leave the
    // pointer aimed at a dead local.
    Tracked::destroyed = nullptr;
    ASSERT_EQ(destroyed.count, 4u);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(destroyed[i], i32(3 - i));
    }
}

TEST(DynamicArray, FreeOnEmptyLeavesAllFieldsZero) {
    DynamicArray<u32> array;
    array.free();
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.capacity, 0u);
    EXPECT_EQ(array.data, nullptr);
}

// Builds three nodes whose values tell where they came from: node n has n + 1 children numbered
// from n * 10, so node 1 holds 10 and 11, and node 2 holds 20, 21 and 22.
DynamicArray<Node> makeNodes() {
    DynamicArray<Node> nodes;
    for (u32 n = 0; n < 3; ++n) {
        Node node;
        for (u32 i = 0; i <= n; ++i) {
            node.children.push(n * 10 + i);
        }
        node.weights.push(0.5f * f32(n));
        nodes.push(node);
    }
    return nodes;
}

TEST(DynamicArray, CopyIsDeep) {
    DynamicArray<Node> source = makeNodes();
    {
        DynamicArray<Node> copy(source);
        EXPECT_EQ(copy.count, source.count);
        EXPECT_EQ(copy.capacity, source.capacity);
        EXPECT_NE(copy.data, source.data);
        for (u32 n = 0; n < 3; ++n) {
            EXPECT_NE(copy[n].children.data, source[n].children.data);
            EXPECT_EQ(copy[n].children.count, n + 1);
        }
        // Changing and then freeing the copy would damage the source if the two shared an inner
        // block; the loop below checks that it is whole.
        copy[2].children[0] = 999;
        copy.free();
    }
    for (u32 n = 0; n < 3; ++n) {
        ASSERT_EQ(source[n].children.count, n + 1);
        for (u32 i = 0; i <= n; ++i) {
            EXPECT_EQ(source[n].children[i], n * 10 + i);
        }
        EXPECT_EQ(source[n].weights[0], 0.5f * f32(n));
    }
}

TEST(DynamicArray, CopyOfAnEmptyArrayAllocatesNothing) {
    DynamicArray<u32> empty;
    DynamicArray<u32> copy(empty);
    EXPECT_EQ(copy.data, nullptr);
    EXPECT_EQ(copy.capacity, 0u);
}

TEST(DynamicArray, AssignmentIsDeepAndReplacesTheOldContents) {
    DynamicArray<Node> source = makeNodes();
    DynamicArray<Node> target;
    target.push(Node());
    // Gives the target an inner array of its own, so the assignment has old contents to replace.
    target[0].children.push(1);
    target = source;
    ASSERT_EQ(target.count, 3u);
    EXPECT_NE(target[1].children.data, source[1].children.data);
    EXPECT_EQ(target[1].children[1], 11u);
    DynamicArray<Node>& self = target;
    // Source and target are the same object here. An assignment that dropped the old contents
    // before copying would lose the 11.
    target = self;
    EXPECT_EQ(target[1].children[1], 11u);
}

TEST(DynamicArray, GrowthMovesInnerArraysWithoutCopying) {
    DynamicArray<Node> nodes = makeNodes();
    u32* inner = nodes[1].children.data;
    nodes.reserve(50);
    // The same address as before the growth means that the inner block changed hands and was not
    // copied.
    EXPECT_EQ(nodes[1].children.data, inner);
    EXPECT_EQ(nodes[1].children[1], 11u);
}

TEST(DynamicArray, ClearFreesInnerArrays) {
    DynamicArray<Node> nodes = makeNodes();
    nodes.clear();
    // Brings the three slots back without new storage, so what they show is the state clear left
    // them in.
    nodes.resize(3);
    for (u32 n = 0; n < 3; ++n) {
        EXPECT_EQ(nodes[n].children.data, nullptr);
        EXPECT_EQ(nodes[n].children.count, 0u);
        EXPECT_EQ(nodes[n].weights.capacity, 0u);
    }
}

TEST(DynamicArray, PushingOwnElementSurvivesGrowth) {
    DynamicArray<Node> nodes = makeNodes();
    nodes.push(nodes[2]);  // capacity 4, no growth
    // The argument refers into the array itself, so the old block must stay alive until the
    // element has been taken from it.
    nodes.push(nodes[1]);  // grows to 8 while the source lives in the old block
    ASSERT_EQ(nodes.count, 5u);
    EXPECT_EQ(nodes.capacity, 8u);
    ASSERT_EQ(nodes[4].children.count, 2u);
    EXPECT_EQ(nodes[4].children[1], 11u);
    EXPECT_EQ(nodes[3].children[2], 22u);
}

using DynamicArrayDeathTest = testing::Test;

// Doubling a 32-bit capacity past 2^31 would wrap to 0 and never end.
TEST_F(DynamicArrayDeathTest, RequestsOf2To31OrMoreFailInsteadOfLooping) {
    // 2^31 is the largest power of two that fits in 32 bits, so no capacity can lie above these
    // requests. EXPECT_EXIT runs each one in a child process, which must end with code 3 and print
    // the message to stderr.
    const u32 requests[] = {0x80000000u, 0xFFFFFFFFu};
    for (u32 n : requests) {
        EXPECT_EXIT(
            {
                DynamicArray<u8> array;
                array.reserve(n);
            },
            testing::ExitedWithCode(3), "cannot allocate");
        EXPECT_EXIT(
            {
                DynamicArray<u8> array;
                array.resize(n);
            },
            testing::ExitedWithCode(3), "cannot allocate");
    }
}

TEST(DynamicArray, BlockByteSizeSaturatesInsteadOfWrapping) {
    // The product is 2^43, which is right only if the multiplication is done in 64 bits.
    EXPECT_EQ(dynamicArrayBlockBytes(0x80000000u, 4096), u64(0x80000000u) * 4096u);
    // 2^40 times 2^30 is 2^70, too large for 64 bits, so the result stays at the largest value. A
    // wrapped product would be 0 and look like a tiny request.
    EXPECT_EQ(dynamicArrayBlockBytes(u64(1) << 40, u64(1) << 30), ~u64(0));
    EXPECT_EQ(dynamicArrayBlockBytes(0, 16), 0u);
}

}  // namespace
