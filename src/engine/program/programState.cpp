/*
 * Defines the main loop's flag and the window request's defaults.
 */
#include "engine/program/programState.h"

bool running = false;
RendererSettings rendererSettings = {};

RendererSettings defaultRendererSettings() { return RendererSettings{1280, 720, 32, 60, WINDOWED}; }
