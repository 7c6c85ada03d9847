#pragma once
// Turning DDS pictures upside down, so that their rows come bottom row first.
// Block-compressed levels flip twice: the rows of 4 x 4 blocks swap places (the
// reader stores each row in its flipped place), and the four pixel rows inside
// every block are reversed here.
#include "engine/core/types.h"

// Reverses the pixel rows inside one block: BC1 its four index bytes (4 to 7);
// BC2 its four 16-bit alpha rows (bytes 0 to 7) and its colour index bytes (12 to
// 15); BC3 the four 12-bit rows of its 48-bit alpha index value (bytes 2 to 7) and
// its colour index bytes. The colour and alpha end points stay.
void flipBC1Block(u8* block);
void flipBC2Block(u8* block);
void flipBC3Block(u8* block);

// Copies one row of `size` bytes from `from` to `to` (which do not overlap),
// flipping every block when `pixelFormat` is BC1, BC2 or BC3 (5 to 7; `size`
// is then a whole number of blocks); other formats are copied as they are.
void copyFlippedRow(u8* to, const u8* from, u64 size, u16 pixelFormat);

// Exchanges rows `a` and `b` of `size` bytes, flipping the blocks of both as
// copyFlippedRow does; other formats only trade places. Given the same row twice, its
// blocks flip where they are.
void swapFlippedRows(u8* a, u8* b, u64 size, u16 pixelFormat);
