// The initialisation log that initRenderer writes step by step.
#include "backends/d3d12/initLog.h"
#include "engine/core/startFailure.h"

static const char INIT_LOG_PATH[] = "log.txt";

// Mode "w" discards the log of an earlier start.
void openInitLog(InitLog& log) {
    log.file = fopen(INIT_LOG_PATH, "w");
    if (log.file) fputs("Start initializing D3D12 Render Backend...\n", log.file);
}

void logStep(InitLog& log, const char* step) {
    if (log.file) fprintf(log.file, "%s...\n", step);
}

static void closeInitLog(InitLog& log) {
    if (log.file) fclose(log.file);
    // The null handle makes later writes and a second close do nothing.
    log.file = nullptr;
}

bool logStepFailed(InitLog& log, const char* step) {
    char line[512];
    // The step is joined on without a separator, so it must bring its own; a line over 511
    // characters is cut.
    snprintf(line, sizeof(line), "initRenderer%s Failed", step);
    if (log.file) fputs(line, log.file);
    // The log is closed before the report, so the failure line is already written out by then.
    closeInitLog(log);
    reportStartFailure(BACKEND_NAME, line);
    return false;
}

void logLastLine(InitLog& log, const char* line) {
    if (log.file) fprintf(log.file, "%s\n", line);
    closeInitLog(log);
}
