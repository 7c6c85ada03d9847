// The backends' message boxes, closed by the watcher and read by their texts.
#include <gtest/gtest.h>

#include "backends/win32/systemMessages.h"
#include "engine/render/windowTexts.h"
#include "messageBoxWatcher.h"

namespace {

TEST(SystemMessages, EachBoxShowsItsText) {
    watchForMessageBoxes();
    takeClosedMessageBoxes();
    showWindowError(WINDOW_CREATION_FAILED_TEXT);
    EXPECT_EQ(takeClosedMessageBoxes(), WINDOW_CREATION_FAILED_TEXT);
    showDisplayModeFailed();
    EXPECT_EQ(takeClosedMessageBoxes(), DISPLAY_MODE_FAILED_TEXT);
}

} // namespace
