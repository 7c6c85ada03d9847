#pragma once
// Where the reports of a start, a backend or a shader go: the debugger output
// and stderr, where a player's report can take them from.

// Writes text, which ends its own line, to both at once.
void writeReportText(const char* text);
