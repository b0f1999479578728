// tests/support/motion_fixture.cpp -- solid catalogue pictures and an empty world for the motion tests
#include "tests/support/motion_fixture.h"

#include <SDL/SDL.h>

#include "graphics/sprite_image.h"
#include "shell/game.h"
#include "shell/input.h"
#include "tests/support/world_fixture.h"

namespace {

struct MotionPicture {
    int id, w, h, round;
};

// The catalogue's sizes; balls are round, everything else fills its rectangle.
const MotionPicture motion_pictures[] = {
    //  id   w   h  round
    {    1, 48, 40, 1 },
    {    2, 32, 26, 1 },
    {    3, 16, 14, 1 },
    {    4,  8,  7, 1 },
    {   10, 31, 32, 0 },
    {   11, 31, 32, 0 },
    {   12, 31, 32, 0 },
    {   13, 31, 32, 0 },
    {   14, 31, 32, 0 },
    {   15, 31, 32, 0 },
    {   16, 31, 32, 0 },
    {   17, 48, 40, 0 },
    {   18, 31, 32, 0 },
    {   20, 32,  8, 0 },
    {   21, 32,  8, 0 },
    {   22,  8, 32, 0 },
    {   23,  8, 32, 0 },
    {   24, 16,  8, 0 },
    {   25, 16,  8, 0 },
    {   26,  8,  8, 0 },
    {   27,  8,  8, 0 },
    {   30, 26, 32, 0 },
    {   31, 26, 32, 0 },
};

// Whether the pixel centre (px, py) lies inside the ellipse inscribed in w x h.
bool motion_inside_ellipse(int px, int py, int w, int h)
{
    double dx = (px + 0.5 - w / 2.0) / (w / 2.0);
    double dy = (py + 0.5 - h / 2.0) / (h / 2.0);
    return dx * dx + dy * dy <= 1.0;
}

void motion_make_picture(const MotionPicture &p)
{
    SpriteImage &entry = sprite_images[p.id];
    if (entry.surface)
        SDL_FreeSurface(entry.surface);
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, p.w, p.h, 32,
                                          0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    Uint32 solid = SDL_MapRGBA(s->format, 200, 60, 40, 255);
    SDL_LockSurface(s);
    for (int y = 0; y < p.h; y++) {
        Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + y * s->pitch);
        for (int x = 0; x < p.w; x++)
            row[x] = (!p.round || motion_inside_ellipse(x, y, p.w, p.h)) ? solid : 0;
    }
    SDL_UnlockSurface(s);
    entry.surface = s;
    entry.w = p.w;
    entry.h = p.h;
}

}  // namespace

void motion_fill_catalogue()
{
    for (const MotionPicture &p : motion_pictures)
        motion_make_picture(p);
}

void motion_reset_world()
{
    world_fixture_reset();
    motion_fill_catalogue();
    game_state = STATE_PLAY;
    ball_phase = 0;
    input_reset();
}
