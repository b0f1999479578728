// platform/romdisk.h -- the name of every file the game reads from romdisk/
#pragma once

// The folder, relative to the working directory, that holds the pictures and
// sounds. The build makes it in the build tree; the game is run from there.
#define ROMDISK_DIR "romdisk/"

// Every file of the folder: the pictures first, then the sounds.
enum RomdiskFile {
    ROMDISK_SHEET = 0,          // the sprite sheet
    ROMDISK_TITLE,              // the title screen
    ROMDISK_CLEARED_EVEN,       // level-cleared picture after an even level
    ROMDISK_CLEARED_ODD,        // level-cleared picture after an odd level
    ROMDISK_BACKGROUND_1,       // the first of the level backgrounds, in order
    ROMDISK_BACKGROUND_LAST = ROMDISK_BACKGROUND_1 + 8,
    ROMDISK_MUSIC,
    ROMDISK_LEVEL_CLEARED_SOUND,
    ROMDISK_GAME_OVER_SOUND,
    ROMDISK_SHOT_SOUND,
    ROMDISK_BURST_SOUND,
    ROMDISK_FILE_COUNT
};

enum {
    ROMDISK_BACKGROUND_COUNT = ROMDISK_BACKGROUND_LAST - ROMDISK_BACKGROUND_1 + 1,
    ROMDISK_PICTURE_COUNT = ROMDISK_MUSIC   // files below this are PNG pictures, the rest WAV sounds
};

// "romdisk/<name>" for each file: the path the game opens.
extern const char *const romdisk_paths[ROMDISK_FILE_COUNT];

// The file's name without the folder: what the generator writes into its target.
const char *romdisk_name(int file);
