// shell/main.cpp -- the entry point: the game (recorded, or a demo played back), then the handheld's menu
#include <SDL/SDL_mixer.h>

#include "platform/menu.h"
#include "shell/demo_run.h"
#include "shell/game.h"
#include "shell/options.h"

int main(int argc, char **argv)
{
    Options options;
    if (!options_parse(argc, argv, &options))
        return 1;
    if (options.mode == OPTIONS_PLAYDEMO) {
        int status = demo_playback(options.path, options.headless);
        Mix_CloseAudio();
        return status;
    }
    if (options.mode == OPTIONS_RECORD) {
        if (!demo_record_game(options.path))
            return 1;
    } else {
        game_run();
    }
    Mix_CloseAudio();
    menu_exec();
    return 0;
}
