#pragma once
// One GLSL file holds both stages: each stage's text is the source with its
// stage macro defined right after the first line that holds a '#' (in practice
// the #version line, which must stay first).
#include <stddef.h>

// Where the define goes: just after the first line feed that follows the first
// '#'. False when the source has no such point.
bool findStageDefinePoint(const char* source, size_t* point);

// The source with `defineLine` inserted at `point`, in a new malloc'd text.
char* spliceStageDefine(const char* source, size_t point, const char* defineLine);
