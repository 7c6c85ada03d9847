#pragma once
// The resolution, frequency and monitor lists (displayLists.cpp).
#include "backends/d3d12/backendState.h"

// The display device of the selected monitor, whose modes the lists describe.
void getSelectedDisplayDevice(Renderer* r, DISPLAY_DEVICEW* out);
// Frees the Renderer's resolution, frequency and monitor lists and monitorInfos.
void freeDisplayLists(Renderer* r);
