// platform/window.cpp -- the desktop window: fullscreen on and off from the keyboard, redrawn when exposed
#include "platform/window.h"

int window_key(SDLKey key, SDLMod mods)
{
    return key == SDLK_F11 || (key == SDLK_RETURN && (mods & KMOD_ALT));
}

// Shows the screen surface as it is: the last frame the game flipped.
static void window_show_again(SDL_Surface *screen)
{
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

int window_event_take(SDL_Event *event)
{
    SDL_Surface *screen = SDL_GetVideoSurface();
    if (event->type == SDL_VIDEOEXPOSE) {
        if (screen)
            window_show_again(screen);
        return 0;
    }
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)
        return 0;
    if (!window_key(event->key.keysym.sym, event->key.keysym.mod))
        return 0;
    // The game keeps drawing on the same screen surface in both modes:
    // sdl12-compat scales it to the display, the classic library centres it.
    if (event->type == SDL_KEYDOWN && screen && SDL_WM_ToggleFullScreen(screen))
        window_show_again(screen);
    event->type = SDL_NOEVENT;
    return 1;
}

int window_fullscreen()
{
    SDL_Surface *screen = SDL_GetVideoSurface();
    return screen && (screen->flags & SDL_FULLSCREEN) ? 1 : 0;
}
