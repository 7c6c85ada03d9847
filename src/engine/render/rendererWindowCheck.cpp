// Compiles the window record's layout checks in every Windows build.
#if defined(_WIN32)
#include "engine/render/rendererWindow.h"
#endif
