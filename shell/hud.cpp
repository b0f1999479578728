// shell/hud.cpp -- the HUD below the playfield, and the full-screen screens
#include "shell/hud.h"


#include "graphics/image.h"
#include "graphics/sheet_layout.h"
#include "graphics/text.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "world/player.h"

const HudRect hud_rects[HUD_ELEMENT_COUNT] = {
    //                              picture                  dst_x dst_y
    /* HUD_LIFE_ICON */           { SHEET_LIFE_ICON,          10,  214 },
    /* HUD_SCORE_LABEL */         { SHEET_SCORE_LABEL,       130,  210 },
    /* HUD_LEVEL_LABEL */         { SHEET_LEVEL_LABEL,       130,  224 },
    /* HUD_GAME_OVER_BANNER */    { SHEET_GAME_OVER_BANNER,    0,  100 },
    /* HUD_CLEARED_SCORE_LABEL */ { SHEET_SCORE_LABEL,       110,  217 },
    /* HUD_PAUSE_BANNER */        { SHEET_PAUSE_BANNER,      114,   85 },   // 92 wide: centred
};

enum {
    LIFE_ICON_STEP = 20,
    LIFE_ICONS_MAX = 3,
    SCORE_DIGITS_X = 170, SCORE_DIGITS_Y = 209,
    LEVEL_DIGITS_X = 170, LEVEL_DIGITS_Y = 224,
    CLEARED_DIGITS_X = 183, CLEARED_DIGITS_Y = 217,
    INT_TEXT_SIZE = 12          // "-2147483648" and its terminator
};

static void element_draw(int element, int dst_x)
{
    sheet_picture_draw(hud_rects[element].picture, dst_x, hud_rects[element].dst_y);
}

static void number_draw(int value, int x, int y)
{
    char text[INT_TEXT_SIZE];
    number_text(value, text, sizeof text);
    text_draw_small(text, x, y);
}

static void picture_show(const char *path)
{
    image_load(path, SLOT_PICTURE);
    blit_from_slot(SLOT_PICTURE, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
}

// One icon for each of the first three lives; none at zero or below.
void hud_draw()
{
    int icons = Player.lives < LIFE_ICONS_MAX ? Player.lives : LIFE_ICONS_MAX;
    for (int n = 0; n < icons; n++)
        element_draw(HUD_LIFE_ICON, hud_rects[HUD_LIFE_ICON].dst_x + LIFE_ICON_STEP * n);
    score_level_draw();
}

void score_level_draw()
{
    element_draw(HUD_SCORE_LABEL, hud_rects[HUD_SCORE_LABEL].dst_x);
    number_draw(Player.score, SCORE_DIGITS_X, SCORE_DIGITS_Y);
    element_draw(HUD_LEVEL_LABEL, hud_rects[HUD_LEVEL_LABEL].dst_x);
    number_draw(level, LEVEL_DIGITS_X, LEVEL_DIGITS_Y);
}

// The background covers the whole screen, so each frame of the slide starts clean.
void game_over_frame_draw(int x)
{
    background_show(level);
    element_draw(HUD_GAME_OVER_BANNER, x);
    score_level_draw();
}

// The picture follows the parity of the level just cleared.
void level_cleared_screen_show()
{
    picture_show(romdisk_paths[level % 2 == 0 ? ROMDISK_CLEARED_EVEN : ROMDISK_CLEARED_ODD]);
    element_draw(HUD_CLEARED_SCORE_LABEL, hud_rects[HUD_CLEARED_SCORE_LABEL].dst_x);
    number_draw(Player.score, CLEARED_DIGITS_X, CLEARED_DIGITS_Y);
}

void title_screen_show()
{
    picture_show(romdisk_paths[ROMDISK_TITLE]);
}

void pause_banner_draw()
{
    element_draw(HUD_PAUSE_BANNER, hud_rects[HUD_PAUSE_BANNER].dst_x);
}
