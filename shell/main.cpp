// shell/main.cpp -- the entry point: run the game, then hand the handheld back to its menu
#include <SDL/SDL_mixer.h>

#include "platform/menu.h"
#include "shell/game.h"

int main(int, char **)
{
    game_run();
    Mix_CloseAudio();
    menu_exec();
    return 0;   // reached only when the menu program cannot be started
}
