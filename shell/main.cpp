// shell/main.cpp -- the entry point: the game, then the handheld's menu
#include <SDL/SDL_mixer.h>

#include "platform/menu.h"
#include "shell/game.h"

int main()
{
    game_run();
    Mix_CloseAudio();
    menu_exec();
    return 0;
}
