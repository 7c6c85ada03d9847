#include "engine/containers/allocationFailure.h"

#include <stdio.h>
#include <stdlib.h>

u64 dynamicArrayBlockBytes(u64 slots, u64 elementSize) {
    if (elementSize != 0 && slots > ~u64(0) / elementSize) {
        return ~u64(0);
    }
    return slots * elementSize;
}

void dynamicArrayAllocationFailed(u64 slots, u64 elementSize) {
    // No abort(): under Windows it may put up a dialog that nobody will close.
    fprintf(stderr, "DynamicArray: cannot allocate %llu elements of %llu bytes\n",
            (unsigned long long)slots, (unsigned long long)elementSize);
    fflush(stderr);
    _Exit(3);
}
