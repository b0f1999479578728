// shell/startup.cpp -- the start-up sequence: SDL, the screen, sounds, the sheet, the tables
#include "shell/game.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include "graphics/image.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "platform/menu.h"
#include "platform/pad.h"
#include "platform/romdisk.h"
#include "platform/signals.h"
#include "sound/sound.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/shot.h"


static const char WINDOW_CAPTION[] = "Ballburst";
static const char SCREEN_FAILED[] = "Failed to create the \"screen\" surface, exiting now\n";

// Opening joystick 0 is what makes SDL deliver its button events; nothing reads the handle.
static SDL_Joystick *joystick;

// Each sound and the channel it is loaded into, in loading order.
struct SoundFile {
    int file;
    int channel;
};

static const SoundFile sound_files[] = {
    //  file                           channel
    {   ROMDISK_MUSIC,                 SOUND_MUSIC },
    {   ROMDISK_LEVEL_CLEARED_SOUND,   SOUND_LEVEL_CLEARED },
    {   ROMDISK_GAME_OVER_SOUND,       SOUND_GAME_OVER },
    {   ROMDISK_SHOT_SOUND,            SOUND_SHOT },
    {   ROMDISK_BURST_SOUND,           SOUND_BURST },
};

void video_init()
{
    pad_layout_choose();    // sdl12-compat reads its pad layout setting in SDL_Init
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) != 0) {
        fprintf(stderr, "Unable to initialize SDL: %s\n", SDL_GetError());
        exit(1);
    }
    // Before the first line is printed: a test that has read it may signal.
    signals_install();
    joystick = SDL_JoystickOpen(0);
    printf("Found %d joysticks\n", SDL_NumJoysticks());
    atexit(SDL_Quit);
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_HWSURFACE | SDL_DOUBLEBUF);
    SDL_WM_SetCaption(WINDOW_CAPTION, 0);
    // Printed before the mode is checked, so it shows also when the mode failed.
    puts("Resolution 320x240");
    SDL_ShowCursor(0);
    if (!screen) {
        fwrite(SCREEN_FAILED, 1, sizeof SCREEN_FAILED - 1, stderr);
        exit(1);
    }
}

void game_startup()
{
    game_state = STATE_TITLE;
    srand(GAME_RANDOM_SEED);
    video_init();
    sprite_objects_clear();
    audio_init();
    for (const SoundFile &sound : sound_files)
        sound_load(romdisk_paths[sound.file], sound.channel);
    image_load(romdisk_paths[ROMDISK_SHEET], SLOT_SHEET);
    sprite_catalogue_cut();
    // Bonus items and popups start empty as zero-filled tables; they are not cleared here.
    balls_clear();
    blocks_clear();
    player_reset_game();
    ladders_clear();
    shots_clear();
}

void game_run()
{
    game_startup();
    game_loop();
}

void game_shutdown()
{
    Mix_CloseAudio();
    menu_exec();
}
