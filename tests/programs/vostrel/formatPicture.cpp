// Every vertex format with an input layout, drawn through whichever backend the
// program links, so that the two backends' pictures can be compared: a quad
// per format in a grid of 5 x 3 cells of 256 x 240 pixels, formats 0, 1 and
// 3 to 13 in order from the top left (2 and 14 have no layout). Each vertex
// holds its own value in every slot, and the quad's colour is the mean of what
// the shader reads from each of its inputs, so an input read from the wrong
// slot, with the wrong type or the wrong stride colours the whole quad wrongly.
// The layouts are written out here as the engine's documentation gives them,
// not taken from the engine's table, and the colours at a few points of each
// quad are worked out here and sent to scenePictures.py as probes.
//
// The OpenGL backend has no layout for formats 5 and 7: there their cells hold
// the same vertex values in formats 4 and 8, which have the same inputs and
// one more, which the shader does not read.
#include <windows.h>

#include <math.h>
#include <string.h>

#include <string>

#include "pictureProgram.h"

namespace {

TOVRIC_PROGRAM_RENDERER(pictureRenderer);

enum Semantic : u32 { POSITION, TEX_COORD, COLOUR, NORMAL, JOINTS, WEIGHTS, MESH_INDEX };
enum Kind : u32 { FLOATS, INTEGERS, PACKED_BYTES };

struct Input {
    Semantic semantic;
    u32 components;
    Kind kind;
    u32 slot;
};

struct Layout {
    VertexFormat format;
    u32 slots;
    std::vector<Input> inputs;
};

const std::vector<Layout>& layouts() {
    static const std::vector<Input> skinned = {{POSITION, 3, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 3},
                                               {COLOUR, 3, FLOATS, 5},   {NORMAL, 3, FLOATS, 8},
                                               {JOINTS, 4, INTEGERS, 11}, {WEIGHTS, 4, FLOATS, 15}};
    static const std::vector<Input> skinnedWithIndex = [] {
        std::vector<Input> inputs = skinned;
        inputs.push_back({MESH_INDEX, 1, INTEGERS, 19});
        return inputs;
    }();
    static const std::vector<Layout> all = {
        {0, 11, {{POSITION, 3, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 3}, {COLOUR, 3, FLOATS, 5}, {NORMAL, 3, FLOATS, 8}}},
        {1, 8, {{POSITION, 3, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 3}, {NORMAL, 3, FLOATS, 5}}},
        {3, 3, {{POSITION, 3, FLOATS, 0}}},
        {4, 19, skinned},
        {5, 16,
         {{POSITION, 3, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 3}, {NORMAL, 3, FLOATS, 5}, {JOINTS, 4, INTEGERS, 8},
          {WEIGHTS, 4, FLOATS, 12}}},
        {6, 5, {{POSITION, 2, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 2}, {COLOUR, 1, PACKED_BYTES, 4}}},
        {7, 7, {{POSITION, 2, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 2}, {COLOUR, 3, FLOATS, 4}}},
        {8, 8, {{POSITION, 2, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 2}, {COLOUR, 4, FLOATS, 4}}},
        {9, 6, {{POSITION, 3, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 3}, {MESH_INDEX, 1, INTEGERS, 5}}},
        {10, 20, skinnedWithIndex},
        {11, 5, {{POSITION, 2, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 2}, {MESH_INDEX, 1, INTEGERS, 4}}},
        {12, 19,
         {{POSITION, 2, FLOATS, 0}, {TEX_COORD, 2, FLOATS, 2}, {COLOUR, 3, FLOATS, 4}, {NORMAL, 3, FLOATS, 7},
          {JOINTS, 4, INTEGERS, 10}, {WEIGHTS, 4, FLOATS, 14}, {MESH_INDEX, 1, INTEGERS, 18}}},
        {13, 6, {{POSITION, 2, FLOATS, 0}, {COLOUR, 4, FLOATS, 2}}},
    };
    return all;
}

const Layout& layoutOf(VertexFormat format) {
    for (const Layout& layout : layouts()) {
        if (layout.format == format) return layout;
    }
    return layouts()[0];
}

// The format the linked backend draws a layout's vertices in.
VertexFormat drawnFormat(Renderer* r, VertexFormat format) {
    if (linksDirect3D12(r)) return format;
    return format == 5 ? 4 : format == 7 ? 8 : format;
}

const i32 kWidth = 1280, kHeight = 720;
const i32 kColumns = 5, kCellWidth = 256, kCellHeight = 240, kInset = 24;

// Corners of a quad, bottom-left, bottom-right, top-left, top-right, and its
// two counter-clockwise triangles, which meet on the diagonal from 1 to 2.
const u32 QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

// Each vertex's own value of every input component, in 0 to 1 as the shader
// reads it: floats as they are, integers and bytes over 255.
f32 floatValue(VertexFormat format, const Input& input, u32 component, u32 vertex) {
    const f32 x = 0.137f * f32(7 * input.semantic + component) + 0.291f * f32(vertex) + 0.05f * f32(format);
    return 0.1f + 0.8f * (x - floorf(x));
}
u32 integerValue(VertexFormat format, const Input& input, u32 component, u32 vertex) {
    return (41 * (7 * input.semantic + component + 1) + 67 * vertex + 13 * format) % 256;
}
f32 valueRead(VertexFormat format, const Input& input, u32 component, u32 vertex) {
    if (input.kind == FLOATS) return floatValue(format, input, component, vertex);
    return f32(integerValue(format, input, component, vertex)) / 255.0f;
}

// How many values an input gives the shader: the packed colour gives four.
u32 valuesOf(const Input& input) { return input.kind == PACKED_BYTES ? 4 : input.components; }

// The inputs whose values colour the quad: the position's third component
// (its first two place the vertex) and every other input.
bool colours(const Input& input) { return input.semantic != POSITION || input.components == 3; }

struct Rgb {
    f32 r, g, b;
};

// An input's share of the colour: (x, y, z), or (x, y, (z + w) / 2) for four
// values, (x, y, (x + y) / 2) for two, (x, x, x) for one; for the position only
// its third component.
Rgb share(const f32* v, u32 count) {
    switch (count) {
        case 1: return {v[0], v[0], v[0]};
        case 2: return {v[0], v[1], 0.5f * (v[0] + v[1])};
        case 3: return {v[0], v[1], v[2]};
        default: return {v[0], v[1], 0.5f * (v[2] + v[3])};
    }
}

Rgb vertexColour(const Layout& layout, u32 vertex) {
    Rgb sum = {0, 0, 0};
    u32 shares = 0;
    for (const Input& input : layout.inputs) {
        if (!colours(input)) continue;
        f32 v[4];
        const u32 count = input.semantic == POSITION ? 1 : valuesOf(input);
        for (u32 k = 0; k < count; ++k) v[k] = valueRead(layout.format, input, input.semantic == POSITION ? 2 : k, vertex);
        const Rgb s = share(v, count);
        sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
        ++shares;
    }
    return {sum.r / shares, sum.g / shares, sum.b / shares};
}

// The vertices of the layout's quad, written into the slots of the drawn format.
std::vector<f32> quadVertices(const Layout& layout, VertexFormat drawn, i32 cell) {
    const Layout& target = layoutOf(drawn);
    const i32 left = (cell % kColumns) * kCellWidth + kInset, right = left + kCellWidth - 2 * kInset;
    const i32 top = (cell / kColumns) * kCellHeight + kInset, bottom = top + kCellHeight - 2 * kInset;
    const f32 xs[2] = {2.0f * left / kWidth - 1.0f, 2.0f * right / kWidth - 1.0f};
    const f32 ys[2] = {1.0f - 2.0f * bottom / kHeight, 1.0f - 2.0f * top / kHeight};
    std::vector<f32> vertices(4 * target.slots, 0.0f);
    for (u32 v = 0; v < 4; ++v) {
        f32* vertex = &vertices[v * target.slots];
        for (const Input& input : layout.inputs) {
            u32 slot = input.slot;
            for (const Input& other : target.inputs) {
                if (other.semantic == input.semantic) slot = other.slot;
            }
            for (u32 k = 0; k < input.components; ++k) {
                if (input.semantic == POSITION && k < 2) {
                    vertex[slot + k] = k == 0 ? xs[v % 2] : ys[v / 2];
                } else if (input.kind == FLOATS) {
                    vertex[slot + k] = floatValue(layout.format, input, k, v);
                } else if (input.kind == INTEGERS) {
                    const u32 bits = integerValue(layout.format, input, k, v);
                    memcpy(&vertex[slot + k], &bits, 4);
                } else {
                    u32 packed = 0;
                    for (u32 byte = 0; byte < 4; ++byte) packed |= integerValue(layout.format, input, byte, v) << (8 * byte);
                    memcpy(&vertex[slot], &packed, 4);
                }
            }
        }
    }
    return vertices;
}

// The vector types of a shading language, by component count.
struct Language {
    const char* floats[4];
    const char* integers[4];
};
const Language HLSL = {{"float", "float2", "float3", "float4"}, {"int", "int2", "int3", "int4"}};
const Language GLSL = {{"float", "vec2", "vec3", "vec4"}, {"int", "ivec2", "ivec3", "ivec4"}};

const char* const HLSL_SEMANTICS[7] = {"POSITION", "TEXCOORD", "COLOR", "NORMAL", "JOINTS", "WEIGHTS", "INDEX"};
const char* const GLSL_NAMES[7] = {"inVertex", "inTexCoord", "inColor", "inNormal", "inJoints", "inWeights",
                                   "inMeshIndex"};
const char* const HLSL_MEMBERS[7] = {"position", "uv", "colour", "normal", "joints", "weights", "meshIndex"};

// The vertex shader's statements, alike in both languages but for the type
// names, that add up each input's share in `sum` and divide it by their count;
// `names` are the inputs as the shader reads them.
std::string colourStatements(const Layout& layout, const Language& language, const char* const* names) {
    const std::string vec3 = language.floats[2];
    std::string code = "    " + vec3 + " sum = " + vec3 + "(0.0, 0.0, 0.0);\n";
    u32 shares = 0;
    for (const Input& input : layout.inputs) {
        if (!colours(input)) continue;
        const std::string name = names[input.semantic];
        const u32 count = input.semantic == POSITION ? 1 : valuesOf(input);
        const std::string type = language.floats[count - 1];
        std::string value = name;
        if (input.semantic == POSITION) value = name + ".z";
        if (input.kind == INTEGERS) value = type + "(" + name + ") / 255.0";
        const std::string v = "v" + std::to_string(shares++);
        code += "    " + type + " " + v + " = " + value + ";\n";
        std::string share;
        switch (count) {
            case 1: share = vec3 + "(" + v + ", " + v + ", " + v + ")"; break;
            case 2: share = vec3 + "(" + v + ".x, " + v + ".y, 0.5 * (" + v + ".x + " + v + ".y))"; break;
            case 3: share = v; break;
            default: share = vec3 + "(" + v + ".x, " + v + ".y, 0.5 * (" + v + ".z + " + v + ".w))"; break;
        }
        code += "    sum += " + share + ";\n";
    }
    return code + "    sum /= " + std::to_string(shares) + ".0;\n";
}

std::string inputType(const Language& language, const Input& input) {
    if (input.kind == PACKED_BYTES) return language.floats[3];
    return input.kind == INTEGERS ? language.integers[input.components - 1] : language.floats[input.components - 1];
}

std::string hlslSource(const Layout& layout) {
    std::string code = "struct VSInput {";
    std::string names[7];
    const char* reads[7];
    for (const Input& input : layout.inputs) {
        code += " " + inputType(HLSL, input) + " " + HLSL_MEMBERS[input.semantic] + " : " +
                HLSL_SEMANTICS[input.semantic] + ";";
        names[input.semantic] = std::string("input.") + HLSL_MEMBERS[input.semantic];
    }
    for (u32 i = 0; i < 7; ++i) reads[i] = names[i].c_str();
    code += " };\nstruct PSInput { float4 position : SV_POSITION; float3 colour : COLOR; };\n"
            "PSInput VSMain(VSInput input) {\n    PSInput output;\n"
            "    output.position = float4(input.position.xy, 0.5, 1.0);\n";
    code += colourStatements(layout, HLSL, reads);
    code += "    output.colour = sum;\n    return output;\n}\n"
            "float4 PSMain(PSInput input) : SV_TARGET { return float4(input.colour, 1.0); }\n";
    return code;
}

std::string glslSource(const Layout& layout) {
    std::string code = "#version 130\n#ifdef VERTEX_SHADER_SOURCE\n";
    for (const Input& input : layout.inputs) {
        code += "in " + inputType(GLSL, input) + " " + GLSL_NAMES[input.semantic] + ";\n";
    }
    code += "out vec3 colour;\nvoid main() {\n    gl_Position = vec4(inVertex.xy, 0.5, 1.0);\n";
    code += colourStatements(layout, GLSL, GLSL_NAMES);
    code += "    colour = sum;\n}\n#endif\n#ifdef FRAGMENT_SHADER_SOURCE\n"
            "in vec3 colour;\nout vec4 fragColour;\nvoid main() { fragColour = vec4(colour, 1.0); }\n#endif\n";
    return code;
}

u8 level(f32 value) { return u8(lroundf(fminf(fmaxf(value, 0.0f), 1.0f) * 255.0f)); }

// Probes at five points of each quad: its centre and towards each corner. A
// point (s, t) of the quad (0 to 1 from its bottom-left corner) is interpolated
// in the triangle of corners 0, 1, 2 below the diagonal, of 3, 2, 1 above it.
void addProbes(const Layout& layout, i32 cell, std::vector<PictureProbe>* probes) {
    Rgb corner[4];
    for (u32 v = 0; v < 4; ++v) corner[v] = vertexColour(layout, v);
    const i32 left = (cell % kColumns) * kCellWidth + kInset, size = kCellWidth - 2 * kInset;
    const i32 top = (cell / kColumns) * kCellHeight + kInset, height = kCellHeight - 2 * kInset;
    const f32 points[5][2] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
    for (const auto& point : points) {
        const i32 x = left + i32(point[0] * size), y = top + height - 1 - i32(point[1] * height);
        const f32 s = (f32(x - left) + 0.5f) / f32(size), t = (f32(top + height - y) - 0.5f) / f32(height);
        const bool below = s + t <= 1.0f;
        const Rgb& origin = below ? corner[0] : corner[3];
        const Rgb& alongS = below ? corner[1] : corner[2];
        const Rgb& alongT = below ? corner[2] : corner[1];
        const f32 a = below ? s : 1.0f - s, b = below ? t : 1.0f - t;
        const Rgb c = {origin.r + a * (alongS.r - origin.r) + b * (alongT.r - origin.r),
                       origin.g + a * (alongS.g - origin.g) + b * (alongT.g - origin.g),
                       origin.b + a * (alongS.b - origin.b) + b * (alongT.b - origin.b)};
        probes->push_back({x, y, level(c.r), level(c.g), level(c.b)});
    }
}

struct FormatScene {
    std::vector<Shader> shaders;
    std::vector<u32> vertexBuffers;
    u32 indexBuffer;
};

FormatScene scene;

bool loadFormats(Renderer* r, std::vector<PictureProbe>* probes) {
    const std::vector<Layout>& all = layouts();
    scene.shaders.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Layout& layout = all[i];
        const VertexFormat drawn = drawnFormat(r, layout.format);
        const std::string source = linksDirect3D12(r) ? hlslSource(layout) : glslSource(layout);
        if (!makePictureShader(r, &scene.shaders[i], source.c_str(), drawn, CULL_NONE, BLEND_ALPHA)) return false;
        const std::vector<f32> vertices = quadVertices(layout, drawn, i32(i));
        scene.vertexBuffers.push_back(createVertexInputBufferInRenderer(r, 4, vertices.data(), drawn));
        addProbes(layout, i32(i), probes);
    }
    scene.indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    return true;
}

void drawFormats(Renderer* r) {
    clearFrameBuffer(r);
    for (size_t i = 0; i < scene.shaders.size(); ++i) {
        bindShaderInRenderer(r, &scene.shaders[i]);
        drawIndexedInRenderer(r, &scene.shaders[i], scene.indexBuffer, scene.vertexBuffers[i]);
    }
}

const PictureProgram FORMAT_PICTURE = {"Vertex format picture", loadFormats, drawFormats};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runPictureProgram(instance, &pictureRenderer, &FORMAT_PICTURE);
}
