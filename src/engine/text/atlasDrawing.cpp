/*
 * Merges one glyph's coverage into a page buffer, clipping by row and by column.
 */
#include "engine/text/atlasDrawing.h"

void drawGlyphBitmap(u8* page, i32 pageWidth, i32 pageHeight, i32 x, i32 y, const FT_Bitmap& bitmap) {
    i32 rows = i32(bitmap.rows);
    i32 width = i32(bitmap.width);
    i32 pitch = bitmap.pitch;
    for (i32 r = 0; r < rows; ++r) {
        // With y = 10 and rows = 3, bitmap row 0 lands on page row 12, row 2 on row 10.
        i32 row = y + rows - 1 - r;
        if (row < 0 || row >= pageHeight) {
            continue;
        }
        // A negative pitch stores the bottom row first.
        const u8* source = bitmap.buffer + (pitch >= 0 ? i64(r) * pitch : i64(rows - 1 - r) * -i64(pitch));
        u8* target = page + i64(row) * pageWidth;
        for (i32 c = 0; c < width; ++c) {
            i32 column = x + c;
            if (column >= 0 && column < pageWidth) {
                // OR keeps what an overlapping glyph already drew.
                target[column] |= source[c];
            }
        }
    }
}

