// tests/support/shell_romdisk.cpp -- a folder with stand-in pictures for start-up and the screens
#include "tests/support/shell_romdisk.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/romdisk.h"
#include "tests/support/headless.h"
#include "tests/support/png_save.h"

enum { PICTURE_W = 640, PICTURE_H = 480 };

std::string shell_romdisk_make(const std::string &name)
{
    std::string dir = scratch_dir(name);
    std::string romdisk = dir + "/romdisk";
    if (mkdir(romdisk.c_str(), 0755) != 0)
        abort();
    SDL_Surface *white = SDL_CreateRGBSurface(SDL_SWSURFACE, PICTURE_W, PICTURE_H, 24,
                                              0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!white)
        abort();
    SDL_FillRect(white, 0, SDL_MapRGB(white->format, 255, 255, 255));
    for (int file = 0; file < ROMDISK_PICTURE_COUNT; file++) {
        std::string path = dir + "/" + romdisk_paths[file];
        png_save(white, path);
    }
    SDL_FreeSurface(white);
    return dir;
}
