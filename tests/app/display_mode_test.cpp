/*
 * Checks two display-mode rules through named tables. chooseWindowScale picks a window scale from
 * the mode, the desktop's scale and the largest scale that fits; overrideDisplayMode merges
 * command-line options into the global displayMode holding the remembered settings.
 */
#include "app/display_mode.h"

#include <gtest/gtest.h>

namespace {

// A required scale is used when it fits and refused with 0 when not; a remembered one larger than
// fits shrinks to the largest (4 with largest 3 gives 3); with no scale, the desktop's is used,
// capped at the largest, and an unknown desktop scale (0) gives 1.
TEST(DisplayMode, WindowScaleFollowsTheRequestThenTheDesktopWithinWhatFits) {
    struct Case {
        const char* name;
        DisplayMode mode;
        int desktopScale, largest, scale;
    };
    const Case cases[] = {
        {"plain desktop", {}, 1, 3, 1},
        {"high-DPI desktop at 2x", {}, 2, 3, 2},
        {"desktop scale larger than fits", {}, 3, 2, 2},
        {"no desktop scale known", {}, 0, 2, 1},
        {"requested and fits", {.scale = 3, .scaleRequired = true}, 2, 3, 3},
        {"requested 1 on a high-DPI desktop", {.scale = 1, .scaleRequired = true}, 2, 3, 1},
        {"requested larger than fits is refused", {.scale = 4, .scaleRequired = true}, 1, 3, 0},
        {"remembered larger than fits shrinks", {.scale = 4}, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseWindowScale(c.mode, c.desktopScale, c.largest), c.scale);
    }
}

TEST(DisplayMode, OptionsGivenWinOverTheRememberedSettings) {
    struct Case {
        const char* name;
        DisplayMode remembered, options, result;
    };
    const Case cases[] = {
        {"no options",
         {.scale = 2, .fullscreen = true, .smooth = true},
         {},
         {.scale = 2, .fullscreen = true, .smooth = true}},
        {"a scale given is required",
         {.scale = 2},
         {.scale = 3, .scaleRequired = true},
         {.scale = 3, .scaleRequired = true}},
        {"switches only switch on",
         {},
         {.fullscreen = true, .smooth = true},
         {.fullscreen = true, .smooth = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // displayMode is global, so each case sets the remembered mode first and overrides it in
        // place.
        displayMode = c.remembered;
        overrideDisplayMode(c.options);
        EXPECT_EQ(displayMode.scale, c.result.scale);
        EXPECT_EQ(displayMode.scaleRequired, c.result.scaleRequired);
        EXPECT_EQ(displayMode.fullscreen, c.result.fullscreen);
        EXPECT_EQ(displayMode.smooth, c.result.smooth);
    }
    // Resets the global to its default so tests that follow start clean.
    displayMode = {};
}

}  // namespace
