// world/popup.cpp -- combo and extra-life popups rising from the playfield
#include "world/popup.h"


#include "graphics/image.h"
#include "graphics/sheet_layout.h"
#include "graphics/table_slot.h"
#include "graphics/text.h"

ScorePopup popups[POPUP_COUNT];

// Kinds 1 .. 5 share the combo lifetime; the game adds only 1 and 6.
enum { POPUP_SHORT_KIND_LAST = 5 };

// The combo number starts this far right of the sign's left edge.
enum { COMBO_DIGITS_OFFSET = 8 };
// Room for any int in "%d": a sign, ten digits and the terminator.
enum { COMBO_TEXT_SIZE = 12 };

void popups_clear()
{
    for (int i = 0; i < POPUP_COUNT; i++)
        popups[i].active = 0;
}

void popup_add(int kind, int x, int y, int value)
{
    int slot = table_slot_free(popups);
    if (slot < 0)
        return;

    ScorePopup &p = popups[slot];
    p.x = x;
    p.y = y;
    p.value = value;
    p.kind = kind;
    p.active = 1;
    if (kind >= POPUP_COMBO && kind <= POPUP_SHORT_KIND_LAST)
        p.timer = POPUP_COMBO_FRAMES;
    else if (kind == POPUP_EXTRA_LIFE)
        p.timer = POPUP_EXTRA_LIFE_FRAMES;
}

// Draws the popup one pixel higher each call; the call after its last drawing frees it.
void popup_draw(int i)
{
    ScorePopup &p = popups[i];
    if (p.active != 1 || (p.kind != POPUP_COMBO && p.kind != POPUP_EXTRA_LIFE))
        return;
    if (p.timer <= 0) {
        p.active = 0;
        return;
    }
    if (p.kind == POPUP_COMBO) {
        char text[COMBO_TEXT_SIZE];
        number_text(p.value, text, sizeof text);
        sheet_picture_draw(SHEET_COMBO_SIGN, p.x, p.y);
        text_draw_large(text, p.x + COMBO_DIGITS_OFFSET, p.y);
    } else {
        sheet_picture_draw(SHEET_EXTRA_LIFE_POPUP, p.x, p.y);
    }
    p.y -= 1;
    p.timer -= 1;
}
