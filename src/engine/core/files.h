#pragma once
// Whole-file reads relative to the program folder. Paths are UTF-8 and relative
// paths resolve against `basePath`, which is made the current directory before
// every open. Buffers returned are new[] arrays the caller releases with delete[]
// (readFile may instead return the caller's own buffer).
#include "engine/core/types.h"

// The program folder as UTF-8 with '/' separators, ending in '/'; set once at start-up.
extern char* basePath;

// Works out the program folder from the path of `module` (the program's
// instance handle; null means the process's executable) into `basePath`,
// normalises it and makes it the current directory. False when any step fails.
bool initBasePath(void* module);

// Collapses "dir/../" steps of `basePath` in place and drops a leading "./".
void normalizeBasePath();

// Makes `basePath` the process's current directory; false when it cannot be.
// With no `basePath` yet it changes nothing and succeeds.
bool setCurrentDirectoryToBase();

// The file's size in bytes; 0 when it cannot be opened (or is empty).
u64 getFileSize(const char* path);

// The whole file: into `buffer` when it is not null and `capacity` holds the
// file, else into a new[] block of the file's size. Null when the file cannot
// be opened or read whole.
u8* readFile(const char* path, void* buffer, u64 capacity);

// The whole file in a new[] block of its size plus a NUL; null when the file
// cannot be opened or read whole.
char* readTextFile(const char* path);
