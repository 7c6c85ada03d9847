#pragma once
// The constant ring's size classes. Class k holds blocks of 256 × (k + 1) bytes;
// the classes lie one after the other in the ring's buffer, class k right after
// class k - 1's blocks, and their constant views follow in the same order. Plain
// code: the native tests build it without Windows.
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"

static const u32 CONSTANT_REGISTER_BYTES = 256; // the size step of constant blocks

// One size class: blocks of blockSize bytes at byteOffset + j * blockSize in the
// ring's buffer, j < capacity.
struct ConstantSizeClass {
    u64 blockSize;
    u64 byteOffset;
    u64 capacity;       // blocks that have a constant view
    u64 used;           // blocks taken this frame
    u64 nextDescriptor; // descriptor index of the next block's view
};

// The table owns its classes, from its start to the state's end.
typedef DynamicArray<ConstantSizeClass> ConstantClassTable;

// classCount classes of blocks of 256, 512, ... bytes, all without blocks.
void startConstantClasses(ConstantClassTable& table, u32 classCount);
// Extends the table to classCount classes. Each new class follows the last one,
// has no blocks and firstView as its next view.
void extendConstantClasses(ConstantClassTable& table, u32 classCount, u64 firstView);
// Each class that was asked for more blocks this frame than it has gets as many
// as it was asked for; the others keep theirs. Then the classes are laid out anew.
void growConstantClasses(ConstantClassTable& table);
// Bytes and blocks of all the classes' blocks.
u64 constantClassBytes(const ConstantClassTable& table);
u64 constantClassBlocks(const ConstantClassTable& table);
// A new frame: no block taken, and each class's next view is its first, the
// views counted from firstView.
void startConstantFrame(ConstantClassTable& table, u64 firstView);
