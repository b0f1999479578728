// graphics/pixel_scan.h -- the pixel scan shared by the two pixel-exact contact tests
#pragma once

// The part of two object boxes that is scanned: columns left..right-1, rows top..bottom-1.
struct PixelOverlap {
    int left, right, top, bottom;
};

// Box test of the objects in slots a and b, then a scan of the boxes'
// intersection, columns outer and rows inner, a's pixel before b's, stopping at
// the first pixel solid in both. Returns 1 on such a pixel and fills *overlap;
// returns 0 for a slot outside the table, a freed object, a picture without a
// surface, boxes apart or no solid pair. Two sprites with solid masks are
// answered from their contact table (or their masks) without touching their
// surfaces; otherwise the surfaces are locked, a's first, only where
// SDL_MUSTLOCK asks, and unlocked in the same order before returning.
int pixel_scan_objects(int a, int b, PixelOverlap *overlap);
