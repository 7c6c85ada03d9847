#pragma once
// A whole file with its size, for the binary mesh readers.
#include "engine/core/types.h"

// The file's bytes in a new[] block (released with delete[]) and their count in
// `size`; null when the file cannot be read or is empty. The block always holds
// at least `size` bytes, even when the file changes between the size query and
// the read.
u8* readFileBytes(const char* path, u64* size);
