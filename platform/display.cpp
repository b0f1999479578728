// platform/display.cpp -- presenting a finished frame at the display's pace
#include "platform/display.h"

#include "platform/clock.h"

static Uint32 last_flip;

void display_flip(SDL_Surface *screen)
{
    SDL_Flip(screen);
    const Uint32 period = 1000 / DISPLAY_REFRESH_HZ;
    Uint32 since = clock_ticks() - last_flip;
    if (since < period)
        clock_delay(period - since);
    last_flip = clock_ticks();
}
