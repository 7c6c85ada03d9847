#pragma once
// What the render targets share with the texture functions: the current shader's
// records of which texture each unit holds.
#include "backends/opengl3/backendState.h"

// A texture was bound to the unit behind the records' back: forget what it held.
void forgetTextureUnitRecord(Renderer* r, i32 unit);

// A texture was deleted: no record of the current shader may still name it.
void forgetDeletedTexture(Renderer* r, u32 texture);
