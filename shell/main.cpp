// shell/main.cpp -- the entry point: the game, then the handheld's menu
#include <stdio.h>

#include "platform/descriptors.h"
#include "shell/game.h"

int main()
{
    standard_descriptors_open();
    // Each line reaches a file or pipe as it is printed, not at exit.
    setvbuf(stdout, 0, _IOLBF, 0);
    game_run();
    game_shutdown();
    return 0;
}
