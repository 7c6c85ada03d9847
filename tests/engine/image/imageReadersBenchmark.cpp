// The image readers beside their peers, on large pictures made here: PNG decoding
// beside libpng's own simplified API (2048 x 2048 RGBA, rows bottom first for
// both, each reading from a stream), and DDS loading (2048 x 2048 BC1 and BC3,
// twelve levels each, with their row and block flips) beside a plain copy of the
// same bytes. Files are in memory, opened as streams, so that the decoding is
// measured and not the disk.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <new>

#include "engine/image/ddsReader.h"
#include "engine/image/pngReader.h"
#include "imageFixtures.h"

namespace {

const u32 kSide = 2048;

// A picture with smooth areas and noise, as painted textures have, and an alpha
// that ranges over every value.
Bytes largePng() {
    PngFixture f;
    f.width = kSide;
    f.height = kSide;
    f.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    u32 noise = 12345;
    for (u32 y = 0; y < kSide; ++y) {
        Bytes row(kSide * 4);
        for (u32 x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            row[x * 4 + 0] = u8(x / 8 + (noise >> 29));
            row[x * 4 + 1] = u8(y / 8);
            row[x * 4 + 2] = u8((x + y) / 16 + (noise >> 30));
            row[x * 4 + 3] = u8(x < kSide / 2 ? 255 : (x + y) / 4);
        }
        f.rows.push_back(row);
    }
    return makePng(f);
}

Bytes largeDds(const char* fourCC, u32 blockSize) {
    DdsFixture f;
    f.width = kSide;
    f.height = kSide;
    f.mipCount = 12;
    f.pixelFormatFlags = 0x4;
    f.fourCC = fourCC;
    u32 noise = 987654321;
    for (u32 side = kSide; side > 0; side /= 2) {
        const u32 blocks = side < 4 ? 1 : side / 4;
        for (u64 i = 0; i < u64(blocks) * blocks * blockSize; ++i) {
            noise = noise * 1664525u + 1013904223u;
            f.data.push_back(u8(noise >> 24));
        }
    }
    f.linearSize = (kSide / 4) * (kSide / 4) * blockSize;
    return makeDds(f);
}

enum Input { Png = 0, Bc1 = 1, Bc3 = 2 };

const Bytes& input(i64 which) {
    static const Bytes png = largePng();
    static const Bytes bc1 = largeDds("DXT1", 8);
    static const Bytes bc3 = largeDds("DXT5", 16);
    return which == Png ? png : which == Bc1 ? bc1 : bc3;
}

FILE* openBytes(const Bytes& bytes) { return fmemopen(const_cast<u8*>(bytes.data()), bytes.size(), "rb"); }

void pngReader(benchmark::State& state) {
    const Bytes& file = input(Png);
    for (auto _ : state) {
        FILE* stream = openBytes(file);
        u16 width, height, channels;
        u8* pixels = readPNG(stream, &width, &height, &channels);
        fclose(stream);
        if (!pixels) {
            state.SkipWithError("the PNG was refused");
            return;
        }
        benchmark::DoNotOptimize(pixels);
        delete[] pixels;
    }
    state.SetBytesProcessed(i64(state.iterations()) * kSide * kSide * 4);
}

void pngPeerSimplified(benchmark::State& state) {
    const Bytes& file = input(Png);
    for (auto _ : state) {
        // The same stream as the reader's, so that both pay for it alike.
        FILE* stream = openBytes(file);
        png_image image;
        memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_stdio(&image, stream)) {
            fclose(stream);
            state.SkipWithError(image.message);
            return;
        }
        image.format = PNG_FORMAT_RGBA;
        u8* pixels = new u8[PNG_IMAGE_SIZE(image)];
        // A negative stride stores the rows bottom first, as the reader does.
        const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
        const bool read = png_image_finish_read(&image, nullptr, pixels, stride, nullptr);
        fclose(stream);
        if (!read) {
            delete[] pixels;
            state.SkipWithError(image.message);
            return;
        }
        benchmark::DoNotOptimize(pixels);
        delete[] pixels;
    }
    state.SetBytesProcessed(i64(state.iterations()) * kSide * kSide * 4);
}

void ddsReader(benchmark::State& state) {
    const Bytes& file = input(state.range(0));
    for (auto _ : state) {
        FILE* stream = openBytes(file);
        DdsImage image;
        const bool read = readDDS(stream, &image);
        fclose(stream);
        if (!read) {
            state.SkipWithError("the DDS was refused");
            return;
        }
        benchmark::DoNotOptimize(image.data);
        delete[] image.data;
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(file.size()));
}

void ddsPeerCopy(benchmark::State& state) {
    const Bytes& file = input(state.range(0));
    for (auto _ : state) {
        u8* copy = new (std::nothrow) u8[file.size()];
        memcpy(copy, file.data(), file.size());
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
        delete[] copy;
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(file.size()));
}

}  // namespace

BENCHMARK(pngReader)->Unit(benchmark::kMillisecond);
BENCHMARK(pngPeerSimplified)->Unit(benchmark::kMillisecond);
// Argument 1: BC1; 2: BC3.
BENCHMARK(ddsReader)->ArgName("bc")->Arg(Bc1)->Arg(Bc3)->Unit(benchmark::kMicrosecond);
BENCHMARK(ddsPeerCopy)->ArgName("bc")->Arg(Bc1)->Arg(Bc3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
