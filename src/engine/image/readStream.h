#pragma once
// Opening a data file as a standard buffered stream for reading ("rb"). Paths
// are UTF-8; relative ones resolve against the program folder, which is made the
// current directory first, as the whole-file helpers do.
#include <stdio.h>

// The open stream, or null when the file cannot be opened.
FILE* openReadStream(const char* path);
