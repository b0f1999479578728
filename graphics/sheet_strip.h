// graphics/sheet_strip.h -- sheet pictures drawn long in one copy: a ladder's rungs, the shot strips
#pragma once

enum SheetStrip {
    STRIP_RUNGS,        // the rung, repeated downward STRIP_RUNG_COUNT times
    STRIP_SHOT,         // weapons 1 and 2: the strip's column from its tip to the sheet's bottom
    STRIP_STICKY_SHOT,  // weapon 3, likewise
    SHEET_STRIP_COUNT
};

enum { STRIP_RUNG_COUNT = 48 };     // rungs in one copy: a ladder the height of the field

// Makes every strip from the sheet in image slot 1 as it is now, each a copy
// of its sheet pixels in the sheet's format, keyed on the sheet's key and
// run-length encoded. image_load calls it when it loads the sheet; whatever
// else puts a sheet into slot 1 or changes its pixels calls it afterwards.
void sheet_strips_make();

// Copies the w x h rectangle at the top-left corner of a strip to the screen
// at (x, y), clipped by SDL at the screen's edges: the screen pixels that
// copying the same sheet pixels with blit_from_slot gives. Returns 0 and draws
// nothing when the strip cannot stand for that copy: it was made from another
// sheet than slot 1 holds now, or w or h is not above 0 or is larger than the
// strip. The caller then copies from the sheet.
int sheet_strip_blit(int strip, int w, int h, int x, int y);
