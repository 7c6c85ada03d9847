// Any text given as a town map is read inside its bounds; whatever is kept links
// only to path nodes that exist.
#include <stdlib.h>

#include "game/townMap.h"
#include "support/fuzzSeeds.h"
#include "townMapFixture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "townMapFuzzer", {townMapFixture()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    char value[kEntityValueCapacity];
    findEntityValue(text, size, "classname", value);
    TownMapData map;
    if (readTownMap(text, size, &map)) {
        for (u32 k = 0; k < map.activities.count; ++k) {
            if (map.activities[k].next >= map.nodes.count) abort();
            if (!(map.activities[k].wait >= kMinimumActivityWait)) abort();
        }
    }
    return 0;
}
