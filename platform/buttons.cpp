// platform/buttons.cpp -- the event of a handheld button's press or release
#include "platform/buttons.h"

#include <string.h>

void button_event_fill(SDL_Event *event, int button, int pressed)
{
    memset(event, 0, sizeof *event);
    event->type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event->jbutton.which = HANDHELD_NUMBERING;
    event->jbutton.button = (Uint8)button;
    event->jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
}
