// Where uniforms land in a Direct3D 12 constant block, and how large the block
// sent per draw is: plain rules, tested natively.
#include <gtest/gtest.h>

#include <vector>

#include "backends/d3d12/constantPacking.h"

namespace {

// The three vectors run in parallel, one entry per uniform. Locations and counts are in floats,
// not bytes, and location -1 marks a dropped uniform. An offset of 0 asks for the next place that
// fits.
struct PackingCase {
    const char* name;
    std::vector<UniformDesc> uniforms;
    std::vector<i32> locations;
    std::vector<u16> floatCounts;
    u32 blockBytes;
};

// A register holds four floats. After "v" (floats 0 to 2) a pair would cover 3 and 4 and cross a
// register's edge, so it starts at 4. "far" ends at 100 + 16 = 116 floats, 464 bytes, rounded up
// to 512. "in" ends exactly at 8192 floats, 32768 bytes; "out" would end at 8194.
TEST(ConstantPacking, UniformsLandWhereHlslPacksThem) {
    const PackingCase cases[] = {
        {"a scalar fills the rest of a register", {{"m", 0, 16}, {"v", 0, 3}, {"s", 0, 1}}, {0, 16, 19}, {16, 3, 1}, 256},
        {"two floats after a full register start the next", {{"v", 0, 3}, {"s", 0, 1}, {"p", 0, 2}}, {0, 3, 4}, {3, 1, 2}, 256},
        {"two floats that would straddle move on", {{"v", 0, 3}, {"p", 0, 2}}, {0, 4}, {3, 2}, 256},
        {"more than four floats fill whole registers", {{"s", 0, 1}, {"a", 0, 6}, {"b", 0, 3}}, {0, 4, 12}, {1, 8, 3}, 256},
        {"explicit offsets are kept", {{"m", 0, 16}, {"x", 40, 8}}, {0, 40}, {16, 8}, 256},
        {"a block of 100 floats takes 512 bytes", {{"t", 0, 4}, {"p", 0, 96}}, {0, 4}, {4, 96}, 512},
        {"the furthest uniform sizes the block, not the last", {{"far", 100, 16}, {"near", 4, 4}}, {100, 4}, {16, 4}, 512},
        {"a uniform past the block is dropped", {{"in", 8188, 4}, {"out", 8190, 4}}, {8188, -1}, {4, 4}, 32768},
    };
    for (const PackingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PackedUniform> packed(c.uniforms.size());
        const u32 used = packUniforms(c.uniforms.data(), u32(c.uniforms.size()), packed.data());
        for (size_t i = 0; i < packed.size(); ++i) {
            EXPECT_EQ(packed[i].location, c.locations[i]) << i;
            EXPECT_EQ(packed[i].floatCount, c.floatCounts[i]) << i;
        }
        EXPECT_EQ(constantBlockBytes(used, 256), c.blockBytes);
    }
}

// The second argument is the size the block already has: 10 floats need only 40 bytes, so 1024
// stays. 257 floats are 1028 bytes, rounded up to 1280.
TEST(ConstantPacking, TheBlockNeverShrinks) {
    EXPECT_EQ(constantBlockBytes(10, 1024), 1024u);
    EXPECT_EQ(constantBlockBytes(0, 0), 256u);
    EXPECT_EQ(constantBlockBytes(257, 256), 1280u);
}

} // namespace
