#pragma once
// Whether a backend showed the player its own start-up error box while it started
// (its window could not be made): the program then shows no second box. The
// backend libraries export the render-backend interface and nothing else, so the
// program watches this thread's windows for that box instead of asking.

// From here on, a box with the error caption closed on this thread is noted.
void startWatchingForErrorBoxes();

// Stops watching; true when such a box was shown since the watch began.
bool stopWatchingForErrorBoxes();
