// The render states a shader carries, drawn through whichever backend the
// program links, so that the two backends' pictures can be compared. Eight
// cells of 320 x 360 pixels on the cleared white frame:
// - top row: a counter-clockwise quad on the left of a cell and a clockwise one
//   on its right, drawn with cull mode 0, 1 and 2; then depth: a near quad, a
//   far one drawn after it across its right part, and a middle one across the
//   lower half, drawn last;
// - bottom row: a translucent colour over an opaque blue band and the white
//   frame, with straight alpha (blend mode 0), with premultiplied alpha (mode 1)
//   and the same colour not premultiplied, with mode 1 and the colour
//   premultiplied (which matches straight alpha), and with mode 1 and alpha 0,
//   which adds the colour.
// Each region's colour is worked out here from the blend equations and sent to
// scenePictures.py as a probe at its centre.
#include <windows.h>

#include <math.h>

#include <algorithm>

#include "engine/math/vectors.h"
#include "pictureProgram.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

TOVRIC_PROGRAM_RENDERER(pictureRenderer);

const char* const STATE_HLSL = R"(
cbuffer Constants : register(b0) { float4 colour; };
float4 VSMain(float3 position : POSITION) : SV_POSITION { return float4(position, 1.0); }
float4 PSMain() : SV_TARGET { return colour; }
)";

const char* const STATE_GLSL = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
void main() { gl_Position = vec4(inVertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER_SOURCE
uniform vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
#endif
)";

const i32 kWidth = 1280, kHeight = 720;
const i32 kCellWidth = 320, kCellHeight = 360;

struct Colour {
    f32 r, g, b, a;
};

// A rectangle in client pixels (top-left origin) inside cell (column, row).
struct Area {
    i32 column, row;
    i32 left, top, right, bottom;
};

struct Quad {
    Area area;
    f32 depth;
    bool clockwise;
    u32 shader;
    Colour colour;
};

enum ShaderChoice : u32 { CULL_CCW_FRONT, CULL_CW_FRONT, CULL_NOTHING, STRAIGHT_ALPHA, PREMULTIPLIED_ALPHA, SHADER_COUNT };
const u32 SHADER_MODES[SHADER_COUNT][2] = {
    {CULL_BACK_FACES_CCW_FRONT, BLEND_ALPHA}, {CULL_BACK_FACES_CW_FRONT, BLEND_ALPHA}, {CULL_NONE, BLEND_ALPHA},
    {CULL_NONE, BLEND_ALPHA},                 {CULL_NONE, BLEND_PREMULTIPLIED_ALPHA},
};

const Colour WHITE = {1, 1, 1, 0};  // what clearFrameBuffer leaves
const Colour ORANGE = {0.95f, 0.55f, 0.1f, 1};
const Colour TEAL = {0.1f, 0.6f, 0.55f, 1};
const Colour NEAR_RED = {0.85f, 0.15f, 0.2f, 1};
const Colour FAR_BLUE = {0.2f, 0.25f, 0.7f, 1};
const Colour MIDDLE_GREEN = {0.3f, 0.75f, 0.25f, 1};
const Colour BAND = {0.1f, 0.3f, 0.8f, 1};
const Colour TRANSLUCENT = {0.9f, 0.7f, 0.1f, 0.5f};
const Colour PREMULTIPLIED = {0.45f, 0.35f, 0.05f, 0.5f};
const Colour GLOW = {0.35f, 0.3f, 0.1f, 0.0f};

// Winding on the screen, y up: corners bottom-left, bottom-right, top-left, top-right.
const u32 COUNTER_CLOCKWISE[6] = {0, 1, 2, 2, 1, 3};
const u32 CLOCKWISE[6] = {0, 2, 1, 2, 3, 1};

std::vector<Quad> quads() {
    std::vector<Quad> list;
    // Culling: one cell per mode, each with a quad of either winding.
    for (u32 mode = 0; mode < 3; ++mode) {
        const i32 c = i32(mode);
        list.push_back({{c, 0, 30, 60, 150, 300}, 0.5f, false, mode, ORANGE});
        list.push_back({{c, 0, 170, 60, 290, 300}, 0.5f, true, mode, TEAL});
    }
    // Depth: near first, then far across its right part, then middle across the lower half.
    list.push_back({{3, 0, 30, 40, 200, 320}, 0.25f, false, CULL_NOTHING, NEAR_RED});
    list.push_back({{3, 0, 120, 40, 290, 320}, 0.75f, false, CULL_NOTHING, FAR_BLUE});
    list.push_back({{3, 0, 20, 190, 300, 340}, 0.5f, false, CULL_NOTHING, MIDDLE_GREEN});
    // Blending: an opaque band across the upper part of each cell, then the translucent quad.
    const struct {
        u32 shader;
        Colour colour;
    } blends[4] = {{STRAIGHT_ALPHA, TRANSLUCENT},
                   {PREMULTIPLIED_ALPHA, TRANSLUCENT},
                   {PREMULTIPLIED_ALPHA, PREMULTIPLIED},
                   {PREMULTIPLIED_ALPHA, GLOW}};
    for (i32 c = 0; c < 4; ++c) {
        list.push_back({{c, 1, 0, 30, 320, 170}, 0.9f, false, STRAIGHT_ALPHA, BAND});
        list.push_back({{c, 1, 40, 90, 280, 330}, 0.5f, false, blends[c].shader, blends[c].colour});
    }
    return list;
}

// Where a quad is drawn over what is already there (depth aside).
Colour blended(const Quad& quad, const Colour& destination) {
    const Colour& s = quad.colour;
    const bool premultiplied = SHADER_MODES[quad.shader][1] == BLEND_PREMULTIPLIED_ALPHA;
    const f32 k = premultiplied ? 1.0f : s.a;
    return {fminf(1.0f, s.r * k + destination.r * (1 - s.a)), fminf(1.0f, s.g * k + destination.g * (1 - s.a)),
            fminf(1.0f, s.b * k + destination.b * (1 - s.a)), s.a};
}

bool drawnWithItsWinding(const Quad& quad) {
    switch (SHADER_MODES[quad.shader][0]) {
        case CULL_BACK_FACES_CCW_FRONT: return !quad.clockwise;
        case CULL_BACK_FACES_CW_FRONT: return quad.clockwise;
        default: return true;
    }
}

bool inside(const Area& area, i32 x, i32 y) {
    const i32 left = area.column * kCellWidth + area.left, top = area.row * kCellHeight + area.top;
    const i32 right = area.column * kCellWidth + area.right, bottom = area.row * kCellHeight + area.bottom;
    return x >= left && x < right && y >= top && y < bottom;
}

// The colour at a client pixel: every quad in order, with culling, the depth
// test (less or equal) and depth writes, and blending.
Colour expectedAt(const std::vector<Quad>& list, i32 x, i32 y) {
    Colour colour = WHITE;
    f32 depth = 1.0f;
    for (const Quad& quad : list) {
        if (!inside(quad.area, x, y) || !drawnWithItsWinding(quad) || quad.depth > depth) continue;
        colour = blended(quad, colour);
        depth = quad.depth;
    }
    return colour;
}

u8 level(f32 value) { return u8(lroundf(value * 255.0f)); }

// A probe in the middle of every region: the pixels that the same quads cover.
void addProbes(const std::vector<Quad>& list, std::vector<PictureProbe>* probes) {
    // Region edges along each axis of every cell, from the quads' edges.
    for (i32 row = 0; row < 2; ++row) {
        for (i32 column = 0; column < 4; ++column) {
            std::vector<i32> xs = {0, kCellWidth}, ys = {0, kCellHeight};
            for (const Quad& quad : list) {
                if (quad.area.column != column || quad.area.row != row) continue;
                xs.push_back(quad.area.left);
                xs.push_back(quad.area.right);
                ys.push_back(quad.area.top);
                ys.push_back(quad.area.bottom);
            }
            std::sort(xs.begin(), xs.end());
            std::sort(ys.begin(), ys.end());
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                for (size_t j = 0; j + 1 < ys.size(); ++j) {
                    // Regions narrower than a few pixels give no probe.
                    if (xs[i + 1] - xs[i] < 8 || ys[j + 1] - ys[j] < 8) continue;
                    const i32 x = column * kCellWidth + (xs[i] + xs[i + 1]) / 2;
                    const i32 y = row * kCellHeight + (ys[j] + ys[j + 1]) / 2;
                    const Colour c = expectedAt(list, x, y);
                    probes->push_back({x, y, level(c.r), level(c.g), level(c.b)});
                }
            }
        }
    }
}

struct StateScene {
    Shader shaders[SHADER_COUNT];
    std::vector<Quad> quads;
    std::vector<u32> vertexBuffers;
    u32 counterClockwise, clockwise;
};

StateScene scene;

// Clip space from client pixels: x right, y up.
f32 clipX(i32 x) { return 2.0f * f32(x) / kWidth - 1.0f; }
f32 clipY(i32 y) { return 1.0f - 2.0f * f32(y) / kHeight; }

bool loadStates(Renderer* r, std::vector<PictureProbe>* probes) {
    const UniformDesc colour = {"colour", 0, 4};
    const char* source = sourceForBackend(r, STATE_HLSL, STATE_GLSL);
    for (u32 i = 0; i < SHADER_COUNT; ++i) {
        if (!makePictureShader(r, &scene.shaders[i], source, 3, SHADER_MODES[i][0], SHADER_MODES[i][1], &colour, 1))
            return false;
    }
    scene.quads = quads();
    for (const Quad& quad : scene.quads) {
        const Area& a = quad.area;
        const f32 x0 = clipX(a.column * kCellWidth + a.left), x1 = clipX(a.column * kCellWidth + a.right);
        const f32 y0 = clipY(a.row * kCellHeight + a.bottom), y1 = clipY(a.row * kCellHeight + a.top);
        const f32 z = quad.depth;
        const f32 vertices[12] = {x0, y0, z, x1, y0, z, x0, y1, z, x1, y1, z};
        scene.vertexBuffers.push_back(createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS3));
    }
    scene.counterClockwise = createIndexBufferInRendererWithData(r, 6, COUNTER_CLOCKWISE);
    scene.clockwise = createIndexBufferInRendererWithData(r, 6, CLOCKWISE);
    addProbes(scene.quads, probes);
    return true;
}

void drawStates(Renderer* r) {
    clearFrameBuffer(r);
    for (size_t i = 0; i < scene.quads.size(); ++i) {
        const Quad& quad = scene.quads[i];
        Shader* shader = &scene.shaders[quad.shader];
        bindShaderInRenderer(r, shader);
        const Colour& c = quad.colour;
        sendVector4DToShaderInRenderer(r, shader, "colour", {c.r, c.g, c.b, c.a});
        drawIndexedInRenderer(r, shader, quad.clockwise ? scene.clockwise : scene.counterClockwise,
                              scene.vertexBuffers[i]);
    }
}

const PictureProgram STATE_PICTURE = {"State picture", loadStates, drawStates};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runPictureProgram(instance, &pictureRenderer, &STATE_PICTURE);
}
