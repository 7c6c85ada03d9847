#pragma once
// Handles every message waiting for this thread's windows (Windows only).
void pumpMessages();
