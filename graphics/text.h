// graphics/text.h -- digit text drawn from the sprite sheet's glyph strip
#pragma once

// Each character is copied from the glyph strip of the sheet in slot 1, the
// first at (x, y); the strip holds digits only, and any other character copies
// whatever its place on the sheet holds, usually nothing.
void text_draw_small(const char *text, int x, int y);  // characters 6 pixels apart
void text_draw_large(const char *text, int x, int y);  // characters 13 pixels apart

// Writes value in decimal, with a '-' when negative, as "%d" prints it, into
// text: at most size - 1 characters and a terminator (nothing when size is 0).
// The HUD and the popups call it every pass, where snprintf costs far more.
void number_text(int value, char *text, int size);
