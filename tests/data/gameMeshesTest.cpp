// The game's mesh files read by the engine's mesh reader, and the piece lists by
// the game's own reader, from the data that the build wrote.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builtData.h"
#include "engine/core/files.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/rayMesh.h"
#include "engine/mesh/vertexFormats.h"
#include "game/gameTuning.h"
#include "game/pieceList.h"
#include "game/resourceFiles.h"

namespace {

// The layout word at the start of a ".dmesh" file, which the reader only sizes
// the vertex section by; 0xFFFFFFFF when the file is shorter.
u32 dmeshLayout(const char* path) {
    std::vector<u8> bytes = readDistFile(path);
    u32 word = 0xFFFFFFFFu;
    if (bytes.size() >= 4) memcpy(&word, bytes.data(), 4);
    return word;
}

struct PieceLists {
    DynamicArray<String> light;
    DynamicArray<String> dark;
};

class GameMeshes : public testing::Test {
protected:
    void SetUp() override { useDistFolder(); }

    void readLists(PieceLists* lists) {
        ASSERT_TRUE(readPieceList(kLightPieceList, &lists->light));
        ASSERT_TRUE(readPieceList(kDarkPieceList, &lists->dark));
    }

    // Every mesh file of the town: the click mesh, then the light and the dark pieces.
    std::vector<std::string> townMeshFiles() {
        std::vector<std::string> files = {kTownMeshPath};
        PieceLists lists;
        readLists(&lists);
        char name[kPieceNameCapacity];
        const std::pair<const char*, u32> looks[] = {{kLightPiecePrefix, lists.light.count},
                                                     {kDarkPiecePrefix, lists.dark.count}};
        for (const auto& look : looks) {
            for (u32 i = 0; i < look.second; ++i) {
                EXPECT_TRUE(pieceMeshName(look.first, i, name));
                files.push_back(name);
            }
        }
        return files;
    }
};

TEST_F(GameMeshes, QuadIsTheUnitQuadInTheTwoDimensionalLayout) {
    MeshData quad;
    ASSERT_TRUE(quad.load(kQuadMeshPath));
    // A ".mesh" file sets its own layout: the 2D one, as basic2D draws it.
    ASSERT_EQ(quad.vertexFormat, 8u);
    ASSERT_EQ(quad.vertexCount(), 4u);
    ASSERT_EQ(quad.indices.count, 6u);
    const u32 slots = u32(floatsPerVertex[8]);
    std::vector<std::pair<f32, f32>> corners;
    for (u32 v = 0; v < 4; ++v) {
        const f32* vertex = quad.vertices.data + v * slots;
        corners.push_back({vertex[0], vertex[1]});
        EXPECT_EQ(vertex[texCoordOffset[8]], vertex[0]) << "u follows x";
        EXPECT_EQ(vertex[texCoordOffset[8] + 1], vertex[1]) << "v follows y";
    }
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<f32, f32>> unit = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    EXPECT_EQ(corners, unit);
    // Both triangles wind counter-clockwise, facing the camera of the 2D passes.
    for (u32 t = 0; t < 2; ++t) {
        const u32* tri = quad.indices.data + 3 * t;
        ASSERT_LT(tri[0], 4u);
        ASSERT_LT(tri[1], 4u);
        ASSERT_LT(tri[2], 4u);
        const f32* a = quad.vertices.data + tri[0] * slots;
        const f32* b = quad.vertices.data + tri[1] * slots;
        const f32* c = quad.vertices.data + tri[2] * slots;
        EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0.0f) << "triangle " << t;
    }
}

TEST_F(GameMeshes, TownMeshAndEveryPieceAreWholeMeshesInLayout0) {
    const std::vector<std::string> files = townMeshFiles();
    ASSERT_GT(files.size(), 1u);
    const u32 slots = u32(floatsPerVertex[0]);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // The game reads them in layout 0; the file's own layout word must agree.
        EXPECT_EQ(dmeshLayout(file.c_str()), 0u);
        MeshData mesh;
        ASSERT_TRUE(mesh.load(file.c_str()));
        ASSERT_GT(mesh.vertexCount(), 0u);
        EXPECT_EQ(mesh.vertices.count, mesh.vertexCount() * slots);
        ASSERT_GT(mesh.indices.count, 0u);
        EXPECT_EQ(mesh.indices.count % 3, 0u);
        u32 outOfRange = 0;
        for (u32 i = 0; i < mesh.indices.count; ++i) outOfRange += mesh.indices[i] >= mesh.vertexCount();
        EXPECT_EQ(outOfRange, 0u);
        u32 unsound = 0;
        for (u32 v = 0; v < mesh.vertexCount(); ++v) {
            const f32* vertex = mesh.vertices.data + v * slots;
            bool finite = true;
            for (u32 s = 0; s < slots; ++s) finite = finite && isfinite(vertex[s]);
            const f32* n = vertex + normalOffset[0];
            const f32 length = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Nothing lies below the ground at z = 0, and the normals light the town.
            unsound += !finite || vertex[2] < -0.01f || fabsf(length - 1.0f) > 1e-3f;
        }
        EXPECT_EQ(unsound, 0u) << "vertices not finite, below the ground or with a normal not of unit length";
    }
}

TEST_F(GameMeshes, PieceListsNameOneTextureAndOneMeshPerPiece) {
    PieceLists lists;
    readLists(&lists);
    ASSERT_GT(lists.light.count, 0u);
    // The two looks are the same pieces: drawn from the same geometry.
    ASSERT_EQ(lists.dark.count, lists.light.count);
    char name[kPieceNameCapacity];
    for (u32 i = 0; i < lists.light.count; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        for (const String* texture : {&lists.light[i], &lists.dark[i]}) {
            EXPECT_EQ(strncmp(texture->text, "data/Lissmere/textures/", 23), 0) << texture->text;
            EXPECT_GT(getFileSize(texture->text), 0u) << texture->text;
        }
        MeshData light;
        MeshData dark;
        ASSERT_TRUE(pieceMeshName(kLightPiecePrefix, i, name));
        ASSERT_TRUE(light.load(name)) << name;
        ASSERT_TRUE(pieceMeshName(kDarkPiecePrefix, i, name));
        ASSERT_TRUE(dark.load(name)) << name;
        ASSERT_EQ(dark.vertexCount(), light.vertexCount());
        ASSERT_EQ(dark.indices.count, light.indices.count);
        EXPECT_EQ(memcmp(dark.indices.data, light.indices.data, light.indices.count * 4u), 0);
        const u32 slots = u32(floatsPerVertex[0]);
        u32 moved = 0;
        for (u32 v = 0; v < light.vertexCount(); ++v) {
            moved += memcmp(dark.vertices.data + v * slots, light.vertices.data + v * slots, 3 * sizeof(f32)) != 0;
        }
        EXPECT_EQ(moved, 0u) << "vertex positions differ between the looks";
    }
    // No stray piece beyond the lists' count.
    for (const char* prefix : {kLightPiecePrefix, kDarkPiecePrefix}) {
        ASSERT_TRUE(pieceMeshName(prefix, lists.light.count, name));
        EXPECT_EQ(getFileSize(name), 0u) << name;
    }
}

// The extent in x and y of each triangle of a mesh, to find the few that a
// vertical ray can meet before handing them to the engine's ray test.
struct TriangleExtents {
    std::vector<f32> bounds;  // low x, low y, high x, high y per triangle

    explicit TriangleExtents(const MeshData& mesh) {
        const u32 slots = u32(floatsPerVertex[mesh.vertexFormat]);
        for (u32 t = 0; t + 2 < mesh.indices.count; t += 3) {
            f32 box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            for (u32 k = 0; k < 3; ++k) {
                const f32* p = mesh.vertices.data + mesh.indices.data[t + k] * slots;
                for (u32 a = 0; a < 2; ++a) {
                    box[a] = fminf(box[a], p[a]);
                    box[2 + a] = fmaxf(box[2 + a], p[a]);
                }
            }
            bounds.insert(bounds.end(), box, box + 4);
        }
    }

    std::vector<u32> indicesAround(const MeshData& mesh, f32 x, f32 y) const {
        std::vector<u32> indices;
        for (size_t t = 0; t < bounds.size() / 4; ++t) {
            const f32* box = &bounds[4 * t];
            if (x >= box[0] && y >= box[1] && x <= box[2] && y <= box[3]) {
                indices.insert(indices.end(), mesh.indices.data + 3 * t, mesh.indices.data + 3 * t + 3);
            }
        }
        return indices;
    }
};

// A press opens a sphere where the mouse ray meets the town mesh, so every place
// the camera can look down on must have something to click under it.
TEST_F(GameMeshes, ClickRaysMeetTheTownWhereverTheCameraGoes) {
    MeshData town;
    ASSERT_TRUE(town.load(kTownMeshPath));
    const Vector3D position(0.0f, 0.0f, 0.0f);
    const Vector3D scale(1.0f, 1.0f, 1.0f);
    const Quaternion rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    const Vector3D down(0.0f, 0.0f, -1.0f);
    const f32 top = 500.0f;
    const TriangleExtents extents(town);
    for (f32 x = kEyeMin; x <= kEyeMax; x += 30.0f) {
        for (f32 y = kEyeMin; y <= kEyeMax; y += 30.0f) {
            const std::vector<u32> near = extents.indicesAround(town, x, y);
            f32 distance = -1.0f;
            const bool hit = !near.empty() &&
                             intersectRayMesh(Vector3D(x, y, top), down, position, scale, rotation, distance,
                                              town.vertices.data, near.data(), u32(near.size()), town.vertexFormat);
            EXPECT_TRUE(hit && top - distance >= -0.01f) << "nothing to click at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
