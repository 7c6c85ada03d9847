#pragma once
// A formatted text laid out as the UI draws it, without drawing it: for callers
// that must know where its lines land before any frame shows it.
#include <stdarg.h>

#include "engine/containers/dynamicArray.h"
#include "engine/mesh/meshData.h"
#include "engine/text/textBlock.h"
#include "engine/text/textLayout.h"

// Formats the text (at most 511 bytes), decodes it and lays it out in `block`
// into `pages`, emptied first. Glyphs that the atlas lacks are added and the text
// is laid out once more, so a new code point is already placed. The result and
// `extent` (may be null) are those of the last layout.
bool layoutFormattedTextV(const TextBlock* block, DynamicArray<MeshData>* pages, TextExtent* extent,
                          const char* format, va_list arguments);
bool layoutFormattedText(const TextBlock* block, DynamicArray<MeshData>* pages, TextExtent* extent,
                         const char* format, ...);
