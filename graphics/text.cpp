// graphics/text.cpp -- digit text drawn from the sprite sheet's glyph strip
#include "graphics/text.h"

#include <string.h>

#include "graphics/image.h"
#include "graphics/sheet_layout.h"

enum { SMALL_ADVANCE = 6, LARGE_ADVANCE = 13 };

// Every character takes the glyph the formula gives; for anything but a digit
// that rectangle lies outside the sheet and the clipped blit draws nothing.
static void text_draw(const char *text, int x, int y, int advance)
{
    size_t length = strlen(text);
    for (size_t i = 0; i < length; i++) {
        int c = (unsigned char)text[i];
        // A digit's glyph is its picture of the layout, drawn from its own copy.
        if (c >= '0' && c <= '9') {
            sheet_picture_draw(SHEET_DIGIT_0 + (c - '0'), x + advance * (int)i, y);
            continue;
        }
        blit_from_slot(SLOT_SHEET, sheet_glyph_x(c), SHEET_GLYPH_Y, SHEET_GLYPH_SIZE, SHEET_GLYPH_SIZE,
                       x + advance * (int)i, y);
    }
}

void number_text(int value, char *text, int size)
{
    char digits[12];                    // "-2147483648" backwards
    int n = 0;
    unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
        digits[n++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[n++] = '-';
    int written = 0;
    while (n > 0 && written < size - 1)
        text[written++] = digits[--n];
    if (size > 0)
        text[written] = '\0';
}

void text_draw_small(const char *text, int x, int y)
{
    text_draw(text, x, y, SMALL_ADVANCE);
}

void text_draw_large(const char *text, int x, int y)
{
    text_draw(text, x, y, LARGE_ADVANCE);
}
