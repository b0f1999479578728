// platform/romdisk.cpp -- the name of every file the game reads from romdisk/
#include "platform/romdisk.h"

const char *const romdisk_paths[ROMDISK_FILE_COUNT] = {
    /* ROMDISK_SHEET */                ROMDISK_DIR "sprite1.png",
    /* ROMDISK_TITLE */                ROMDISK_DIR "title-gp2x.png",
    /* ROMDISK_CLEARED_EVEN */         ROMDISK_DIR "nextlevel1.png",
    /* ROMDISK_CLEARED_ODD */          ROMDISK_DIR "nextlevel2.png",
    /* ROMDISK_BACKGROUND_1 */         ROMDISK_DIR "fond1.png",
    /* ROMDISK_BACKGROUND_1 + 1 */     ROMDISK_DIR "fond2.png",
    /* ROMDISK_BACKGROUND_1 + 2 */     ROMDISK_DIR "fond3.png",
    /* ROMDISK_BACKGROUND_1 + 3 */     ROMDISK_DIR "fond4.png",
    /* ROMDISK_BACKGROUND_1 + 4 */     ROMDISK_DIR "fond5.png",
    /* ROMDISK_BACKGROUND_1 + 5 */     ROMDISK_DIR "fond6.png",
    /* ROMDISK_BACKGROUND_1 + 6 */     ROMDISK_DIR "fond7.png",
    /* ROMDISK_BACKGROUND_1 + 7 */     ROMDISK_DIR "fond8.png",
    /* ROMDISK_BACKGROUND_LAST */      ROMDISK_DIR "fond9.png",
    /* ROMDISK_MUSIC */                ROMDISK_DIR "ingame.wav",
    /* ROMDISK_LEVEL_CLEARED_SOUND */  ROMDISK_DIR "nextlevel.wav",
    /* ROMDISK_GAME_OVER_SOUND */      ROMDISK_DIR "gameover.wav",
    /* ROMDISK_SHOT_SOUND */           ROMDISK_DIR "shoot_sound.wav",
    /* ROMDISK_BURST_SOUND */          ROMDISK_DIR "ball_explode.wav",
};

const char *romdisk_name(int file)
{
    return romdisk_paths[file] + sizeof ROMDISK_DIR - 1;
}
