#pragma once
// Image files into GPU textures. The reader is chosen by the path's last four
// characters, case-sensitive: ".bmp", ".png" and ".dds"; any other path is read
// as an uncompressed 24-bit BMP and uploaded as 4-byte BGRA pixels.
#include "engine/render/rendererTypes.h"

// Decodes the file at `path` (UTF-8, relative to the program folder) into the
// record's width, height, channel count and pixel format and uploads it on the
// program's Renderer as a mip-mapped colour texture with mirrored repeat. The
// record's `id` goes in as the texture to respecify (0xFFFFFFFF: a new one) and
// receives the handle that the upload returns. A file that cannot be read or
// decoded leaves the record as it was, uploads nothing and gives false.
bool loadTextureFromFile(Texture* texture, const char* path);
