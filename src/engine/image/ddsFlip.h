#pragma once
// Turning DDS pictures upside down, so that their rows come bottom row first.
// Block-compressed levels flip twice: the rows of 4 x 4 blocks swap places, and
// the four pixel rows inside every block are reversed.
#include "engine/core/types.h"

// Reverses the pixel rows inside one block: BC1 its four index bytes (4 to 7);
// BC2 its four 16-bit alpha rows (bytes 0 to 7) and its colour index bytes (12 to
// 15); BC3 the four 12-bit rows of its 48-bit alpha index value (bytes 2 to 7) and
// its colour index bytes. The colour and alpha end points stay.
void flipBC1Block(u8* block);
void flipBC2Block(u8* block);
void flipBC3Block(u8* block);

// Swaps row j with row (rowCount − 1 − j) for j below rowCount / 2.
void swapRows(u8* level, u32 rowCount, u64 rowSize);
