/*
 * Gives the shared Renderer pointer its storage, null before any constructor runs.
 */
#include "engine/render/programRenderer.h"

Renderer* programRenderer = nullptr;
