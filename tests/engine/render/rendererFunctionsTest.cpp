// The function list against the 97 interface names, and renderer.h against the list.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/rendererFunctions.h"

namespace {

// registerWndProc, then the names in the loader's lookup order.
const char* const interfaceNames[] = {
    "registerWndProc", "initRenderer", "cleanupRenderer", "enableDepthTestOnRenderer",
    "enableWireframeOnRenderer", "clearFrameBuffer", "clearColorBufferOnRenderer", "clearDepthOnRenderer",
    "enableDepthMaskOnRenderer", "setViewPortOnRenderer", "resizeBackBuffersOnRenderer",
    "setScissorOnRenderer", "swapBuffersOnRenderer", "rendererToWindowed", "rendererToFullscreen",
    "rendererToBorderlessWindow", "getAvailableRendererResolutions",
    "getAvailableRendererFrequenciesForResolution", "lockMouseInsideRendererWindow",
    "lockMousePositionInRenderer", "createVertexBufferInRenderer", "createBufferInRenderer",
    "createIndexBufferInRenderer", "createVertexInputBufferInRenderer", "updateVertexInputBufferInRenderer",
    "updateVertexInputBufferFromIndexInRenderer", "openVertexInputBufferInRenderer",
    "closeVertexInputBufferInRenderer", "createIndexBufferInRendererWithData", "updateIndexBufferInRenderer",
    "openIndexBufferInRenderer", "closeIndexBufferInRenderer", "uploadTextureInRenderer",
    "bindTextureInRenderer", "sendVerticesToBufferInRenderer", "sendDataToBufferInRenderer",
    "sendIndicesToBufferInRenderer", "deleteBufferInRenderer", "deleteIndexBufferInRenderer",
    "deleteVertexInputBufferInRenderer", "bindVertexBufferInRenderer", "bindIndexBufferInRenderer",
    "getTextureIDInRenderer", "getUniformIDInRenderer", "beginFrameInRenderer", "endFrameInRenderer",
    "getMaxTextureSizeInRenderer", "getShaderSourceFileExtensionInRenderer", "registerForOnResizeInRenderer",
    "unRegisterForOnResizeInRenderer", "setDisplayResolutionInRenderer", "setDisplayFrequencyInRenderer",
    "setMonitorInRenderer", "isDepthTestEnabledInRenderer", "isDepthMaskEnabledInRenderer",
    "pushFreeTextureDescriptorInRenderer", "setTextureSmoothInRenderer", "setTextureWrapModeInRenderer",
    "windowWidthInRenderer", "windowHeightInRenderer", "windowRefreshFrequencyInRenderer",
    "loadRenderTextureInRenderer", "unloadRenderTextureFromRenderer",
    "bindRenderTextureFrameBufferInRenderer", "unbindRenderTextureFrameBufferInRenderer",
    "loadShadowMapInRenderer", "unloadShadowMapFromRenderer", "bindShadowMapTextureInRenderer",
    "bindShadowMapFrameBufferInRenderer", "unbindShadowMapFrameBufferInRenderer", "clearShadowMapInRenderer",
    "sendMatrix4x4ToShaderInRenderer", "sendMatrix4x4ToShaderOInRenderer", "sendMatrix3x3ToShaderInRenderer",
    "sendSkeletonToShaderInRenderer", "sendSkeletonToShaderOInRenderer", "sendFloatToShaderInRenderer",
    "sendFloatToShaderOInRenderer", "sendIntegerToShaderOInRenderer",
    "sendUnsignedIntegerToShaderOInRenderer", "sendUnsignedIntegerToShaderInRenderer",
    "sendVector2DToShaderInRenderer", "sendVector2DToShaderOInRenderer", "sendVector3DToShaderInRenderer",
    "sendVector3DToShaderOInRenderer", "sendVector4DToShaderInRenderer", "setShaderOutputInRenderer",
    "setShaderInputInRenderer", "drawIndexedInRenderer", "drawIndexedSubIndexCountInRenderer",
    "drawIndexedSubIndexSetInRenderer", "drawIndexedWithPreviousBuffersInRenderer",
    "loadShaderFromSourceInRenderer", "compileShaderInRenderer", "bindShaderInRenderer",
    "unbindShaderInRenderer", "cleanupShaderInRenderer",
};

// The names that must carry the called mark in the function list. They are written out separately
// from the list, so changing a mark there fails a test until this array agrees. Their order is
// free because they are read into a set.
const char* const calledNames[] = {
    "registerWndProc", "initRenderer", "cleanupRenderer", "beginFrameInRenderer", "endFrameInRenderer",
    "swapBuffersOnRenderer", "resizeBackBuffersOnRenderer", "registerForOnResizeInRenderer",
    "getMaxTextureSizeInRenderer", "getShaderSourceFileExtensionInRenderer", "clearFrameBuffer",
    "clearColorBufferOnRenderer", "setViewPortOnRenderer", "setScissorOnRenderer",
    "createVertexInputBufferInRenderer", "updateVertexInputBufferInRenderer", "createIndexBufferInRendererWithData",
    "updateIndexBufferInRenderer", "uploadTextureInRenderer", "bindTextureInRenderer",
    "pushFreeTextureDescriptorInRenderer", "setTextureSmoothInRenderer", "setTextureWrapModeInRenderer",
    "loadShaderFromSourceInRenderer", "setShaderInputInRenderer", "compileShaderInRenderer", "bindShaderInRenderer",
    "sendMatrix4x4ToShaderInRenderer", "sendMatrix3x3ToShaderInRenderer", "sendSkeletonToShaderInRenderer",
    "sendFloatToShaderOInRenderer", "sendVector3DToShaderInRenderer", "sendVector3DToShaderOInRenderer",
    "sendVector4DToShaderInRenderer", "drawIndexedInRenderer",
};

// One entry of the function list, reduced to the two parts these tests compare.
struct Listed {
    const char* name;
    // True when the entry's called mark is not zero.
    bool called;
};

// TOVRIC_RENDERER_FUNCTIONS applies the macro it is given to each of its entries. This one turns
// the name into a string and drops the return type, parameters and arguments, so the entry for
// clearFrameBuffer, which is marked as called, becomes {"clearFrameBuffer", true}, with the comma
// that separates it from the next.
#define TOVRIC_LISTED(called, ret, name, params, args) {#name, called != 0},
// The array takes its length from the list, so an added or removed entry shows up as a changed
// size in the first test.
const Listed listed[] = {TOVRIC_RENDERER_FUNCTIONS(TOVRIC_LISTED)};
#undef TOVRIC_LISTED

TEST(RendererFunctions, ListHoldsTheInterfaceNamesInLookupOrder) {
    // This has to be an ASSERT: the loop below runs to the length of listed and indexes
    // interfaceNames with the same i, so a longer list would read past the end of the names.
    ASSERT_EQ(sizeof(listed) / sizeof(listed[0]), sizeof(interfaceNames) / sizeof(interfaceNames[0]));
    // Entries are compared position by position, so two swapped names fail even though the same
    // names are present. EXPECT_STREQ compares the text rather than the pointers.
    for (size_t i = 0; i < sizeof(listed) / sizeof(listed[0]); ++i) EXPECT_STREQ(listed[i].name, interfaceNames[i]);
}

TEST(RendererFunctions, CalledMarksMatchTheNamesEveryLibraryExports) {
    std::set<std::string> called(std::begin(calledNames), std::end(calledNames));
    // The size is taken after the set has merged duplicates, so a name entered twice in place of
    // another stops the test here instead of hiding the lost one.
    ASSERT_EQ(called.size(), 35u);
    // The comparison works in both directions: it fails for an entry that is marked but not named
    // above, and for one that is named but not marked. The failure message gives the function's
    // name.
    for (const Listed& entry : listed) EXPECT_EQ(entry.called, called.count(entry.name) == 1) << entry.name;
}

// Every function declared in the header's extern "C" block is in the list.
TEST(RendererFunctions, HeaderDeclaresExactlyTheListedNames) {
    // The header is read as text when the test runs, so the source tree must still be at the path
    // that was compiled in. The macro is a string literal, joined to the rest of the path by the
    // compiler.
    std::ifstream file(TOVRIC_SOURCE_DIR "/src/engine/render/renderer.h");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    std::string source = text.str();
    size_t block = source.find("extern \"C\" {");
    // Without this stop, substr would throw when the block is not found, since npos lies past the
    // end of the text.
    ASSERT_NE(block, std::string::npos);
    // Drops what stands before the block, so declarations there are not counted. The rest of the
    // header is scanned to its end, not just to the closing brace.
    source = source.substr(block);

    std::set<std::string> declared;
    // Matches a declaration at the start of a line: an optional const, a return type of one word
    // with an optional star, then the name directly before the parenthesis. From "void
    // clearFrameBuffer(" it captures clearFrameBuffer. A return type of two words, such as
    // "unsigned int", does not match, so such a function would be reported as undeclared.
    std::regex declaration(R"((?:^|\n)\s*(?:const\s+)?\w+\*?\s+\**(\w+)\()");
    // Group 1 is the function name. A default-constructed iterator marks the end of the matches.
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
        declared.insert((*it)[1].str());

    std::set<std::string> names(std::begin(interfaceNames), std::end(interfaceNames));
    // Comparing sets leaves the header free to declare the functions in its own order, while a
    // name missing on either side still fails. The lookup order is checked against the list in the
    // first test.
    EXPECT_EQ(declared, names);
}

} // namespace
