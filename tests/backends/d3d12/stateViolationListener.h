#pragma once
// Makes every test of the program fail when the resource-state checker
// (stateChecker.h) saw a violation while it ran, with the violations' lines;
// each test starts with none. Installed once, by the first backend start.
void failTestsOnStateViolations();
