// The constant ring's size classes (see constantClasses.h).
#include "backends/d3d12/constantClasses.h"

void startConstantClasses(ConstantClassTable& table, u32 classCount) {
    table.resize(classCount);
    // Offset 0 suits every class while none has blocks; k = 2 gets blocks of 768 bytes.
    for (u32 k = 0; k < classCount; ++k) table[k] = {u64(CONSTANT_REGISTER_BYTES) * (k + 1), 0, 0, 0, 0};
}

void extendConstantClasses(ConstantClassTable& table, u32 classCount, u64 firstView) {
    for (u32 k = table.count; k < classCount; ++k) {
        // A class pushed here precedes the next: after 3 blocks of 512 bytes at 1024 comes a class
        // of 768 at 2560.
        const ConstantSizeClass previous = k > 0 ? table[k - 1] : ConstantSizeClass{0, 0, 0, 0, 0};
        table.push({previous.blockSize + CONSTANT_REGISTER_BYTES,
                    previous.byteOffset + previous.blockSize * previous.capacity, 0, 0, firstView});
    }
}

void growConstantClasses(ConstantClassTable& table) {
    for (u32 k = 0; k < table.count; ++k) {
        // used counts refused requests and their headroom too: a fifth request to a class of 4
        // leaves it at 15.
        if (table[k].used > table[k].capacity) table[k].capacity = table[k].used;
    }
    // Ascending order matters: each offset builds on the one just recomputed before it.
    for (u32 k = 1; k < table.count; ++k) {
        const ConstantSizeClass& previous = table[k - 1];
        table[k].byteOffset = previous.byteOffset + previous.blockSize * previous.capacity;
    }
}

u64 constantClassBytes(const ConstantClassTable& table) {
    u64 total = 0;
    for (u32 k = 0; k < table.count; ++k) total += table[k].blockSize * table[k].capacity;
    return total;
}

u64 constantClassBlocks(const ConstantClassTable& table) {
    u64 total = 0;
    for (u32 k = 0; k < table.count; ++k) total += table[k].capacity;
    return total;
}

void startConstantFrame(ConstantClassTable& table, u64 firstView) {
    u64 view = firstView;
    for (u32 k = 0; k < table.count; ++k) {
        table[k].used = 0;
        table[k].nextDescriptor = view;
        // Steps by capacity, not by use, to match the order in which writeConstantViews wrote the
        // views.
        view += table[k].capacity;
    }
}
