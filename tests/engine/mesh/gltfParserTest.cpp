// The glTF document reader: its defaults, its rejections and what it keeps.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "engine/mesh/gltfDocument.h"

namespace {

// Feeds JSON texts to the glTF reader and checks which it accepts, what defaults it fills in and
// what it leaves untouched. This helper puts the given members behind a valid asset entry, so a
// rejection can be blamed on those members. Parsed runs the reader with marked output buffers and
// frees the document afterwards, and the tests then read the document's arrays directly. Indices
// that are absent mostly read as -1, but a few fields default to 0, and those exceptions are
// pinned here.
std::string doc(const std::string& members) {
    return "{\"asset\":{\"version\":\"2.0\"}" + (members.empty() ? "" : "," + members) + "}";
}

// Holds one parse with its outputs. The uri and length start with marker values, so a test can
// tell "not written" from "written as empty or zero".
struct Parsed {
    GltfDocument document;
    bool ok;
    char uri[1024];
    u32 byteLength = 12345;
    explicit Parsed(const std::string& text) {
        // Must come before the parse, which may leave the buffer alone; the tests then look for
        // the 'x'.
        memset(uri, 'x', sizeof(uri));
        ok = parseGltf(text.c_str(), uri, &byteLength, &document);
    }
    ~Parsed() { document.free(); }
};

TEST(GltfParser, VersionsFromThreeOnAndTwoBuffersAreRejected) {
    // The version is compared as a number and only 3 and above is refused, so 1.0 passes, and so
    // does text that reads as 0. A missing asset entry is refused even when the rest is well
    // formed.
    struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"{\"asset\":{\"version\":\"2.0\"}}", true},
        {"{\"asset\":{\"version\":\"1.0\"}}", true},
        {"{\"asset\":{\"version\":\"3.0\"}}", false},
        {"{\"asset\":{\"version\":\"3.1\"}}", false},
        {"{\"asset\":{\"version\":\"two\"}}", true},  // no leading number reads as 0
        {"{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":4},{\"byteLength\":4}]}", false},
        {"{\"buffers\":[]}", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        Parsed p(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
    }
}

TEST(GltfParser, ARejectedDocumentAddsAndWritesNothing) {
    // The buffer and the first node are fine; only the second node's mesh 3 does not exist. One
    // bad reference discards the whole document, including the parts read before it.
    Parsed p(doc("\"buffers\":[{\"uri\":\"a.bin\",\"byteLength\":4}],\"nodes\":[{},{\"mesh\":3}]"));
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.document.nodes.count, 0u);
    EXPECT_EQ(p.byteLength, 12345u);
    EXPECT_EQ(p.uri[0], 'x');
}

TEST(GltfParser, TheBufferGivesItsUriAndLength) {
    Parsed p(doc("\"buffers\":[{\"uri\":\"hero.bin\",\"byteLength\":96}]"));
    ASSERT_TRUE(p.ok);
    EXPECT_STREQ(p.uri, "hero.bin");
    EXPECT_EQ(p.byteLength, 96u);
    // Without a buffer the uri and length keep their markers, so callers have to set them
    // beforehand.
    Parsed none(doc(""));
    EXPECT_EQ(none.byteLength, 12345u);
    EXPECT_EQ(none.uri[0], 'x');
    GltfDocument document;
    u32 length = 0;
    // A null uri pointer is accepted and the length is still delivered.
    EXPECT_TRUE(parseGltf(doc("\"buffers\":[{\"uri\":\"x\",\"byteLength\":4}]").c_str(), nullptr, &length, &document));
    EXPECT_EQ(length, 4u);
    // 1024 characters need 1025 bytes with the terminator, one more than the caller's array holds.
    // The reader is not told the size, so callers must provide 1024 bytes.
    EXPECT_FALSE(parseGltf(doc("\"buffers\":[{\"uri\":\"" + std::string(1024, 'u') + "\",\"byteLength\":4}]").c_str(),
                           p.uri, &length, &document));
}

TEST(GltfParser, ParsingStopsAfterTheRootValue) {
    // The hex escape ends before the g, which is no hex digit, so a control character follows the
    // document. Nothing after the root's closing brace is looked at.
    Parsed p(doc("\"nodes\":[{}]") + "  \x01garbage{[");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.document.nodes.count, 1u);
    // A text of a given length is not read past it.
    const std::string text = doc("\"nodes\":[{},{}]");
    GltfDocument cut;
    // One character less cuts off the closing brace. It is still there in memory, so success would
    // mean the reader had gone beyond the given length.
    EXPECT_FALSE(parseGltfText(text.c_str(), text.size() - 1, nullptr, nullptr, &cut));
}

TEST(GltfParser, NodeDefaultsAndMatrix) {
    // The second node has both a matrix and a translation; the third uses separate members only.
    Parsed p(doc("\"nodes\":[{},{\"matrix\":[2,0,0,0, 0,3,0,0, 0,0,4,0, 5,6,7,1],\"translation\":[9,9,9]},"
                 "{\"translation\":[1,2,3],\"rotation\":[0,0,1,0],\"scale\":[4,5,6],\"name\":\"Arm\","
                 "\"weights\":[0.5],\"children\":[0]}]"));
    ASSERT_TRUE(p.ok);
    const GltfNode& plain = p.document.nodes[0];
    EXPECT_EQ(plain.translation.x, 0.0f);
    EXPECT_EQ(plain.scale.y, 1.0f);
    EXPECT_EQ(plain.rotation.w, 1.0f);
    EXPECT_EQ(plain.mesh, -1);
    EXPECT_EQ(plain.skin, -1);
    EXPECT_EQ(plain.name, nullptr);
    // The matrix is stored column by column, so its translation is in elements 12 to 14: 5, 6, 7.
    // It overrides the separate translation of 9, 9, 9. The lengths of the first three columns
    // give the scale 2, 3, 4, which leaves no rotation.
    const GltfNode& matrix = p.document.nodes[1];
    EXPECT_EQ(matrix.translation.x, 5.0f);
    EXPECT_EQ(matrix.translation.z, 7.0f);
    EXPECT_EQ(matrix.scale.x, 2.0f);
    EXPECT_EQ(matrix.scale.y, 3.0f);
    EXPECT_EQ(matrix.scale.z, 4.0f);
    EXPECT_NEAR(matrix.rotation.w, 1.0f, 1e-6f);
    EXPECT_NEAR(matrix.rotation.x, 0.0f, 1e-6f);
    const GltfNode& full = p.document.nodes[2];
    EXPECT_EQ(full.scale.z, 6.0f);
    EXPECT_EQ(full.rotation.z, 1.0f);
    EXPECT_STREQ(full.name, "Arm");
    ASSERT_EQ(full.weights.count, 1u);
    ASSERT_EQ(full.children.count, 1u);
    EXPECT_EQ(full.children[0], 0u);
}

TEST(GltfParser, SamplersMaterialsAndTextures) {
    Parsed p(doc("\"samplers\":[{},{\"magFilter\":9728}],"
                 "\"materials\":[{\"alphaMode\":\"BLEND\",\"doubleSided\":true},"
                 "{\"pbrMetallicRoughness\":{},\"normalTexture\":{\"index\":2,\"texCoord\":1,\"scale\":0.5}},"
                 "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,0.25,1,1],\"baseColorTexture\":{\"index\":1}},"
                 "\"alphaMode\":\"MASK\",\"doubleSided\":true,\"emissiveFactor\":[1,0,0]},"
                 "{\"pbrMetallicRoughness\":{},\"alphaMode\":\"blend\"}],"
                 "\"textures\":[{\"source\":3}]"));
    ASSERT_TRUE(p.ok);
    const GltfSampler& s = p.document.samplers[0];
    EXPECT_EQ(s.minFilter, 9987);
    EXPECT_EQ(s.magFilter, 9729);
    EXPECT_EQ(s.wrapS, 10497);
    EXPECT_EQ(s.wrapT, 10497);
    EXPECT_EQ(p.document.samplers[1].magFilter, 9728);
    // Without a pbrMetallicRoughness member the other material settings are not taken over: BLEND
    // and doubleSided are in the text, yet both fields read 0.
    const GltfMaterial& noPbr = p.document.materials[0];
    EXPECT_EQ(noPbr.alphaMode, 0);
    EXPECT_EQ(noPbr.doubleSided, 0);
    // An empty pbrMetallicRoughness object is enough for the rest to be read, and the factors
    // missing from it take their defaults.
    const GltfMaterial& normal = p.document.materials[1];
    EXPECT_EQ(normal.normalTexture.index, 2);
    EXPECT_EQ(normal.normalTexture.texCoord, 1);
    EXPECT_EQ(normal.normalScale, 0.5f);
    EXPECT_EQ(normal.baseColorTexture.index, -1);
    EXPECT_EQ(normal.metallicFactor, 1.0f);
    EXPECT_EQ(normal.alphaCutoff, 0.5f);
    const GltfMaterial& full = p.document.materials[2];
    EXPECT_EQ(full.baseColorFactor[1], 0.25f);
    EXPECT_EQ(full.baseColorTexture.index, 1);
    EXPECT_EQ(full.baseColorTexture.texCoord, 0);
    // MASK is stored as 1, while a mode that is absent or not recognised is stored as 0.
    EXPECT_EQ(full.alphaMode, 1);
    EXPECT_EQ(full.doubleSided, 1);
    EXPECT_EQ(full.emissiveFactor[0], 1.0f);
    EXPECT_EQ(p.document.materials[3].alphaMode, 0);  // names match with their case only
    // A missing sampler reads as 0 and not -1, so it cannot be told apart from a reference to
    // sampler 0.
    EXPECT_EQ(p.document.textures[0].sampler, 0);
    EXPECT_EQ(p.document.textures[0].source, 3);
}

TEST(GltfParser, AccessorsSizeTheirElementsAndCopyTheirView) {
    // The first view has no stride and the second has 20; the accessors below combine them with
    // different element types, a missing view and a sparse entry.
    Parsed p(doc("\"bufferViews\":[{\"buffer\":0,\"byteLength\":64,\"byteOffset\":8},"
                 "{\"buffer\":0,\"byteLength\":64,\"byteOffset\":0,\"byteStride\":20,\"target\":34962}],"
                 "\"accessors\":["
                 "{\"bufferView\":0,\"componentType\":5126,\"count\":2,\"type\":\"MAT2\"},"
                 "{\"bufferView\":0,\"componentType\":5121,\"count\":1,\"type\":\"MAT3\",\"byteOffset\":4},"
                 "{\"componentType\":5126,\"count\":3,\"type\":\"VEC3\"},"
                 "{\"bufferView\":1,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"min\":[1,2,3]},"
                 "{\"bufferView\":1,\"componentType\":5123,\"count\":3,\"type\":\"VEC2\",\"min\":[70000,-1],"
                 "\"max\":[65535,7],\"sparse\":{}},"
                 "{\"bufferView\":0,\"componentType\":5126,\"count\":1,\"type\":\"SCALAR\",\"min\":[-0.5],\"max\":[2.5]},"
                 "{\"bufferView\":0,\"componentType\":5126,\"count\":1,\"type\":\"VEC5\"}]"));
    ASSERT_TRUE(p.ok);
    const GltfAccessor* a = p.document.accessors.data;
    // One min/max entry per component. MAT2 of floats has 4 components of 4 bytes, giving 16.
    EXPECT_EQ(a[0].minMax.count, 4u);
    EXPECT_EQ(a[0].elementSize, 16u);
    EXPECT_EQ(a[0].view.byteStride, 16u);  // zero stride takes the element size
    EXPECT_EQ(a[0].view.byteOffset, 8u);
    EXPECT_EQ(a[0].indirect, 0);
    EXPECT_EQ(a[1].minMax.count, 9u);
    // Nine one-byte components give 9: no padding between the matrix columns is counted.
    EXPECT_EQ(a[1].elementSize, 9u);
    EXPECT_EQ(a[1].byteOffset, 4u);
    // The flag is set when there is no buffer view, and also for accessor 4, which has a view but
    // is sparse. The empty view still gets a stride, 3 floats of 4 bytes.
    EXPECT_EQ(a[2].indirect, 1);
    EXPECT_EQ(a[2].view.byteLength, 0u);
    EXPECT_EQ(a[2].view.target, -1);
    EXPECT_EQ(a[2].view.byteStride, 12u);
    // An explicit stride is kept although the element itself takes only 12 bytes.
    EXPECT_EQ(a[3].view.byteStride, 20u);
    EXPECT_EQ(a[3].view.target, 34962);
    for (u32 c = 0; c < 3; ++c) {  // "min" without "max" gives zeros
        EXPECT_EQ(a[3].minMax[c].ints[0], 0u);
        EXPECT_EQ(a[3].minMax[c].ints[1], 0u);
    }
    // Bounds are stored in the width of the component type, with the minimum at index 0 and the
    // maximum at 1. 70000 does not fit in 16 bits and wraps to 4464; the -1 below it becomes
    // 65535.
    EXPECT_EQ(a[4].minMax[0].shorts[0], u16(70000 & 0xFFFF));
    EXPECT_EQ(a[4].minMax[0].shorts[1], 65535);
    EXPECT_EQ(a[4].minMax[1].shorts[0], 0xFFFF);
    EXPECT_EQ(a[4].indirect, 1);
    EXPECT_EQ(a[5].minMax[0].floats[0], -0.5f);
    EXPECT_EQ(a[5].minMax[0].floats[1], 2.5f);
    // An unknown element type does not reject the document. It leaves a size of 0 and no bounds,
    // so code that uses the accessor has to expect that.
    EXPECT_EQ(a[6].minMax.count, 0u);
    EXPECT_EQ(a[6].elementSize, 0u);
}

TEST(GltfParser, SkinsMeshesCamerasAndImages) {
    // The accessor is empty but has to exist, because the skin and the primitive refer to it by
    // index.
    Parsed p(doc("\"nodes\":[{},{}],\"accessors\":[{\"count\":0,\"componentType\":5126,\"type\":\"MAT4\"}],"
                 "\"bufferViews\":[{\"buffer\":0,\"byteLength\":4,\"byteOffset\":0}],"
                 "\"skins\":[{\"joints\":[1,0]},{\"joints\":[],\"skeleton\":1,\"inverseBindMatrices\":0}],"
                 "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"JOINTS_0\":0},\"mode\":4,"
                 "\"targets\":[{\"NORMAL\":0}]}],\"weights\":[1,2]}],"
                 "\"cameras\":[{\"type\":\"perspective\",\"perspective\":{\"yfov\":0.8,\"znear\":0.1}},"
                 "{\"type\":\"fisheye\"},{\"type\":\"orthographic\",\"orthographic\":{\"xmag\":2,\"ymag\":3}}],"
                 "\"images\":[{\"uri\":\"a.png\"},{\"mimeType\":\"image/png\",\"bufferView\":0}]"));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.document.skins[0].skeleton, 0);  // absent means node 0
    // Here absence is -1, unlike the skeleton above, as 0 would be a real accessor.
    EXPECT_EQ(p.document.skins[0].inverseBindMatrices, -1);
    EXPECT_EQ(p.document.skins[0].joints[0], 1u);
    EXPECT_EQ(p.document.skins[1].skeleton, 1);
    const GltfPrimitive& primitive = p.document.meshes[0].primitives[0];
    EXPECT_EQ(primitive.position, 0);
    EXPECT_EQ(primitive.joints0, 0);
    // In a primitive an absent attribute is -1, whereas in a morph target it reads as 0.
    EXPECT_EQ(primitive.normal, -1);
    EXPECT_EQ(primitive.indices, -1);
    EXPECT_EQ(primitive.material, -1);
    EXPECT_EQ(primitive.mode, 4);
    ASSERT_EQ(primitive.targets.count, 1u);
    EXPECT_EQ(primitive.targets[0].normal, 0);
    EXPECT_EQ(primitive.targets[0].position, 0);  // absent keys give 0
    EXPECT_EQ(p.document.meshes[0].weights.count, 2u);
    ASSERT_EQ(p.document.cameras.count, 3u);
    // Perspective is 0 and orthographic 1. An unknown type gives -1 and the document is still
    // accepted.
    EXPECT_EQ(p.document.cameras[0].type, 0);
    EXPECT_NEAR(p.document.cameras[0].yfov, 0.8f, 1e-7f);
    // A missing far plane reads as 0, so 0 must not be taken as a real distance.
    EXPECT_EQ(p.document.cameras[0].zfar, 0.0f);
    EXPECT_EQ(p.document.cameras[1].type, -1);
    EXPECT_EQ(p.document.cameras[2].type, 1);
    EXPECT_EQ(p.document.cameras[2].ymag, 3.0f);
    EXPECT_STREQ(p.document.images[0].uri, "a.png");
    EXPECT_EQ(p.document.images[0].view.target, -1);
    EXPECT_STREQ(p.document.images[1].mimeType, "image/png");
    // An image stored in the buffer gets a copy of its view, so the length of 4 is read without
    // looking the view up again.
    EXPECT_EQ(p.document.images[1].view.byteLength, 4u);
}

TEST(GltfParser, AnimationsKeepTheirSamplersInOrderAndDropNegativeOnes) {
    Parsed p(doc("\"nodes\":[{}],\"accessors\":[{\"count\":0,\"componentType\":5126,\"type\":\"SCALAR\"},"
                 "{\"count\":0,\"componentType\":5126,\"type\":\"VEC3\"}],"
                 "\"animations\":[{\"name\":\"Run\",\"channels\":["
                 "{\"sampler\":0,\"target\":{\"path\":\"rotation\"}},"
                 "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"weights\"}},"
                 "{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"Scale\"}}],"
                 "\"samplers\":[{\"input\":-1,\"output\":1},{\"input\":0,\"output\":1,\"interpolation\":\"CUBICSPLINE\"},"
                 "{\"input\":0,\"output\":1,\"interpolation\":\"linear\"},{\"input\":0,\"output\":1,\"interpolation\":\"STEP\"}]},"
                 "{\"channels\":[],\"samplers\":[]}]"));
    ASSERT_TRUE(p.ok);
    const GltfAnimation& run = p.document.animations[0];
    EXPECT_STREQ(run.name, "Run");
    // Four samplers are in the text; the first has input -1 and is dropped, so the others move
    // down one place and samplers[0] is the CUBICSPLINE one.
    ASSERT_EQ(run.samplers.count, 3u);
    EXPECT_EQ(run.samplers[0].interpolation, 2);
    // The lower-case "linear" matches no name and falls back to 0.
    EXPECT_EQ(run.samplers[1].interpolation, 0);
    EXPECT_EQ(run.samplers[2].interpolation, 1);
    EXPECT_EQ(run.channels[0].node, -1);
    EXPECT_EQ(run.channels[0].path, 1);
    EXPECT_EQ(run.channels[1].path, 3);
    // Path names are case-sensitive too, but an unknown one becomes -1 rather than a valid path
    // such as rotation's 1.
    EXPECT_EQ(run.channels[2].path, -1);
    EXPECT_EQ(p.document.animations[1].name, nullptr);
}

TEST(GltfParser, ParsingAppendsAndFreeEmptiesEverything) {
    GltfDocument document;
    ASSERT_TRUE(parseGltf(doc("\"nodes\":[{\"name\":\"a\"}]").c_str(), nullptr, nullptr, &document));
    // The same document is parsed into again without a free: the two new nodes go behind the
    // first, so "b" is node 1.
    ASSERT_TRUE(parseGltf(doc("\"nodes\":[{\"name\":\"b\",\"children\":[1]},{}]").c_str(), nullptr, nullptr, &document));
    ASSERT_EQ(document.nodes.count, 3u);
    EXPECT_STREQ(document.nodes[0].name, "a");
    EXPECT_STREQ(document.nodes[1].name, "b");
    EXPECT_EQ(document.nodes[1].children.count, 1u);
    document.free();
    // Count, capacity and pointer are all reset, which is what makes the reuse below possible.
    EXPECT_EQ(document.nodes.count, 0u);
    EXPECT_EQ(document.nodes.capacity, 0u);
    EXPECT_EQ(document.nodes.data, nullptr);
    EXPECT_EQ(document.animations.data, nullptr);
    ASSERT_TRUE(parseGltf(doc("\"nodes\":[{}]").c_str(), nullptr, nullptr, &document));
    EXPECT_EQ(document.nodes.count, 1u);
    document.free();
}

TEST(GltfParser, WrongJsonTypesAreRejected) {
    // Each entry has a wrong type, sign or length. An index must be written as an integer, so even
    // 0.0 fails; a rotation needs four numbers; a boolean cannot be written as 1. Most material
    // entries carry an empty pbrMetallicRoughness, without which the reader would ignore the
    // member under test.
    const char* const members[] = {
        "\"nodes\":{}",
        "\"nodes\":[1]",
        "\"nodes\":[{\"children\":[\"1\"]}]",
        "\"nodes\":[{\"children\":[0.0]}]",
        "\"nodes\":[{\"rotation\":[0,0,0]}]",
        "\"nodes\":[{\"weights\":[null]}]",
        "\"bufferViews\":[{\"byteLength\":-1}]",
        "\"bufferViews\":[{\"byteStride\":true}]",
        "\"accessors\":[{\"count\":1,\"componentType\":\"5126\",\"type\":\"SCALAR\"}]",
        "\"accessors\":[{\"count\":1,\"componentType\":5126,\"type\":3}]",
        "\"materials\":[{\"pbrMetallicRoughness\":[]}]",
        "\"materials\":[{\"pbrMetallicRoughness\":{},\"doubleSided\":1}]",
        "\"materials\":[{\"pbrMetallicRoughness\":{},\"alphaMode\":2}]",
        "\"samplers\":[{\"wrapS\":\"REPEAT\"}]",
        "\"cameras\":[{\"type\":\"perspective\",\"perspective\":{\"yfov\":\"wide\"}}]",
        "\"animations\":[{\"channels\":{},\"samplers\":[]}]",
        "\"animations\":[{\"channels\":[],\"samplers\":[{\"input\":\"0\",\"output\":0}]}]",
        "\"images\":[{\"uri\":5}]",
        "\"asset\":{\"version\":\"2.0\"},\"buffers\":{}",
    };
    for (const char* member : members) {
        Parsed p(doc(member));
        EXPECT_FALSE(p.ok) << member;
    }
}

}  // namespace
