// tests/support/e2e_reference.cpp -- expected screens, drawn headless by the game's own code
#include "tests/support/e2e_reference.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "graphics/image.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "graphics/text.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "shell/hud.h"
#include "world/player.h"
#include "world/shot.h"
#include "tests/support/headless.h"

enum {
    FIRST_LEVEL = 1,
    FPS_X = 10, FPS_Y = 10,
    FPS_TEXT_ROOM = 32
};

static const int needed_pictures[] = { ROMDISK_SHEET, ROMDISK_TITLE, ROMDISK_BACKGROUND_1 };

bool e2e_reference_open(const std::string &game_dir)
{
    // This process draws off screen, whatever the caller's environment says.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(game_dir.c_str()) != 0)
        return false;
    for (int picture : needed_pictures)
        if (access(romdisk_paths[picture], R_OK) != 0)
            return false;
    headless_video();
    image_load(romdisk_paths[ROMDISK_SHEET], SLOT_SHEET);
    sprite_catalogue_cut();
    background_loaded_level = 0;
    return true;
}

E2eImage e2e_reference_screen(int x, int y, int w, int h)
{
    E2eImage image;
    image.w = w;
    image.h = h;
    image.px.assign((size_t)w * h, 0);
    SDL_LockSurface(screen);
    int bytes = screen->format->BytesPerPixel;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            int sx = x + i, sy = y + j;
            if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h)
                continue;
            Uint8 *p = (Uint8 *)screen->pixels + sy * screen->pitch + sx * bytes;
            Uint32 pixel = bytes == 2 ? *(Uint16 *)p : *(Uint32 *)p;
            Uint8 r, g, b;
            SDL_GetRGB(pixel, screen->format, &r, &g, &b);
            image.px[(size_t)j * w + i] = e2e_rgb565(r, g, b);
        }
    SDL_UnlockSurface(screen);
    return image;
}

void e2e_reference_draw_title()
{
    title_screen_show();
}

void e2e_reference_draw_field()
{
    level = FIRST_LEVEL;
    sprite_objects_clear();
    player_reset_game();
    background_show(FIRST_LEVEL);
    hud_draw();
}

void e2e_reference_draw_player(int image, int x)
{
    Player.x = x;
    Player.y = PLAYER_START_Y;
    Player.image = image;
    player_draw();
}

void e2e_reference_draw_shot(int player_x, int length)
{
    shots_clear();
    Shot &s = shots[0];
    s.active = 1;
    s.kind = 1;
    s.x = player_x + SHOT_X_OFFSET;
    s.width = SHOT_WIDTH;
    s.base_y = FIELD_FLOOR_Y;
    s.y = FIELD_FLOOR_Y - length;
    s.length = length;
    s.stick_timer = -1;
    shot_draw(0);
    shots_clear();
}

void e2e_reference_draw_fps(int number)
{
    char text[FPS_TEXT_ROOM];
    snprintf(text, sizeof text, "FPS %d", number);
    text_draw_small(text, FPS_X, FPS_Y);
}
