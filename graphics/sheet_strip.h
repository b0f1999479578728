// graphics/sheet_strip.h -- run-length encoded copies of what is drawn from the sheet: strips and pictures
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

// Copies the whole of a sheet picture (a SheetPicture from SHEET_RUNG on) to
// the screen at (x, y) from its own copy, clipped by SDL at the screen's edges:
// the pixels blit_from_slot gives from the sheet. Returns 0 and draws nothing
// when no copy stands for the sheet slot 1 holds now; the caller then copies
// from the sheet.
int sheet_piece_blit(int picture, int x, int y);
