#pragma once
// The one growable array of the engine and the game.
//
// An all-zero record is a valid empty array, so owners may zero-fill the records
// that hold arrays. Every slot of the block (all `capacity` of them) is always a
// constructed element: slots past `count` hold their type's default value or what
// an earlier, longer use left there.
//
// Growth moves the elements into the new block and then destroys the moved-from
// originals. An element type that releases something in its destructor (inner
// arrays, texture handles) must therefore leave a moved-from value owning nothing,
// as DynamicArray itself does. Elements are reached by pointer arithmetic, never
// by their operator&, so types that overload it (COM references) can be held.
#include <memory>
#include <new>
#include <stdint.h>
#include <stdlib.h>
#include <utility>

#include "engine/core/types.h"
#include "engine/containers/allocationFailure.h"

template <typename T>
struct DynamicArray {
    u32 count = 0;
    u32 capacity = 0;
    T* data = nullptr;

    DynamicArray() = default;

    DynamicArray(const DynamicArray& source) { copyFrom(source); }

    DynamicArray(DynamicArray&& source) noexcept
        : count(source.count), capacity(source.capacity), data(source.data) {
        source.count = 0;
        source.capacity = 0;
        source.data = nullptr;
    }

    DynamicArray& operator=(const DynamicArray& source) {
        if (this != &source) {
            free();
            copyFrom(source);
        }
        return *this;
    }

    DynamicArray& operator=(DynamicArray&& source) noexcept {
        if (this != &source) {
            free();
            count = source.count;
            capacity = source.capacity;
            data = source.data;
            source.count = 0;
            source.capacity = 0;
            source.data = nullptr;
        }
        return *this;
    }

    ~DynamicArray() { free(); }

    T& operator[](u32 i) { return data[i]; }
    const T& operator[](u32 i) const { return data[i]; }

    void reserve(u32 n) {
        if (n <= capacity) {
            return;
        }
        relocate(grownCapacity(capacity, n));
    }

    void resize(u32 n) {
        reserve(n);
        count = n;
    }

    void push(const T& element) {
        if (count == capacity) {
            if (capacity > MAX_CAPACITY / 2) {
                dynamicArrayAllocationFailed(u64(capacity) * 2u, sizeof(T));
            }
            u32 newCapacity = capacity == 0 ? 4u : capacity * 2u;
            // Pushing an element of this very array must survive the move.
            uintptr_t address = uintptr_t(std::addressof(element));
            uintptr_t first = uintptr_t(data);
            if (data && address >= first && address < first + uintptr_t(count) * sizeof(T)) {
                u32 index = u32((address - first) / sizeof(T));
                relocate(newCapacity);
                data[count] = data[index];
                ++count;
                return;
            }
            relocate(newCapacity);
        }
        data[count] = element;
        ++count;
    }

    // Cleared slots come back holding the type's default value (value-initialised),
    // so records whose default is a "none" handle never read as a live handle 0.
    void clear() {
        for (u32 i = 0; i < count; ++i) {
            data[i].~T();
            new (data + i) T();
        }
        count = 0;
    }

    void free() {
        if (data) {
            destroyBlock(data, capacity);
        }
        data = nullptr;
        count = 0;
        capacity = 0;
    }

private:
    // A capacity above this would need 2^32 slots or more; reaching it counts as
    // an allocation failure instead of doubling for ever in 32 bits.
    static constexpr u32 MAX_CAPACITY = 0x80000000u;

    // The capacity strictly above n reached by doubling (from 2 when empty).
    static u32 grownCapacity(u32 capacity, u32 n) {
        if (n >= MAX_CAPACITY) {
            dynamicArrayAllocationFailed(u64(n) + 1u, sizeof(T));
        }
        u32 newCapacity = capacity == 0 ? 2u : capacity;
        while (n >= newCapacity) {
            newCapacity *= 2;
        }
        return newCapacity;
    }

    // Raw memory for `slots` elements; the caller constructs every slot.
    static T* allocateBlock(u32 slots) {
        u64 bytes = dynamicArrayBlockBytes(slots, sizeof(T));
        void* memory = bytes <= u64(size_t(-1)) ? malloc(size_t(bytes)) : nullptr;
        if (!memory) {
            dynamicArrayAllocationFailed(slots, sizeof(T));
        }
        return static_cast<T*>(memory);
    }

    static void destroyBlock(T* block, u32 slots) {
        for (u32 i = slots; i > 0; --i) {
            block[i - 1].~T();
        }
        ::free(block);
    }

    void relocate(u32 newCapacity) {
        T* block = allocateBlock(newCapacity);
        for (u32 i = 0; i < count; ++i) {
            new (block + i) T(std::move(data[i]));
        }
        for (u32 i = count; i < newCapacity; ++i) {
            new (block + i) T;
        }
        if (data) {
            destroyBlock(data, capacity);
        }
        data = block;
        capacity = newCapacity;
    }

    void copyFrom(const DynamicArray& source) {
        count = source.count;
        capacity = source.capacity;
        data = nullptr;
        if (capacity == 0) {
            return;
        }
        data = allocateBlock(capacity);
        for (u32 i = 0; i < count; ++i) {
            new (data + i) T(source.data[i]);
        }
        for (u32 i = count; i < capacity; ++i) {
            new (data + i) T;
        }
    }
};
