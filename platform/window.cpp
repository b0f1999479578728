// platform/window.cpp -- the desktop window: fullscreen on and off from the keyboard
#include "platform/window.h"

int window_key(SDLKey key, SDLMod mods)
{
    return key == SDLK_F11 || (key == SDLK_RETURN && (mods & KMOD_ALT));
}

int window_event_take(SDL_Event *event)
{
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)
        return 0;
    if (!window_key(event->key.keysym.sym, event->key.keysym.mod))
        return 0;
    // SDL draws the same screen surface in both modes: sdl12-compat scales it
    // to the display, the classic library centres it; nothing is redrawn.
    SDL_Surface *screen = SDL_GetVideoSurface();
    if (event->type == SDL_KEYDOWN && screen)
        SDL_WM_ToggleFullScreen(screen);
    event->type = SDL_NOEVENT;
    return 1;
}

int window_fullscreen()
{
    SDL_Surface *screen = SDL_GetVideoSurface();
    return screen && (screen->flags & SDL_FULLSCREEN) ? 1 : 0;
}
