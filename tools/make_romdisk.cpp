// tools/make_romdisk.cpp -- draws every picture and synthesises every sound the game reads
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "tools/png_write.h"
#include "tools/screens.h"
#include "tools/sheet.h"
#include "tools/sounds.h"
#include "tools/wav_write.h"

// Joins dir and name into path; returns 0 (after saying so) if it does not fit.
static int path_make(char *path, size_t size, const char *dir, const char *name)
{
    if (snprintf(path, size, "%s/%s", dir, name) >= (int)size) {
        fprintf(stderr, "make_romdisk: path too long: %s/%s\n", dir, name);
        return 0;
    }
    return 1;
}

static int picture_save(const char *dir, const char *name, const Canvas &c)
{
    char path[4096];
    return path_make(path, sizeof path, dir, name) && png_write_doubled(path, c);
}

static int sound_save(const char *dir, const char *name, const Sound &s)
{
    char path[4096];
    return path_make(path, sizeof path, dir, name) && wav_write(path, s);
}

typedef void (*SoundMaker)(Sound &s);

struct SoundFile {
    const char *name;
    SoundMaker make;
};

static const SoundFile sound_files[] = {
    { "ingame.wav",       sound_music },
    { "nextlevel.wav",    sound_fanfare },
    { "gameover.wav",     sound_game_over },
    { "shoot_sound.wav",  sound_shot },
    { "ball_explode.wav", sound_pop },
};

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_romdisk <dir>\n");
        return 2;
    }
    const char *dir = argv[1];
    if (mkdir(dir, 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "make_romdisk: cannot make %s: %s\n", dir, strerror(errno));
        return 1;
    }
    int ok = 1;
    Canvas c;
    sheet_draw(c);
    ok &= picture_save(dir, "sprite1.png", c);
    for (int n = 1; n <= BACKGROUND_COUNT; n++) {
        char name[32];
        snprintf(name, sizeof name, "fond%d.png", n);
        background_draw(c, n);
        ok &= picture_save(dir, name, c);
    }
    title_draw(c);
    ok &= picture_save(dir, "title-gp2x.png", c);
    cleared_draw(c, 1);
    ok &= picture_save(dir, "nextlevel1.png", c);
    cleared_draw(c, 2);
    ok &= picture_save(dir, "nextlevel2.png", c);
    for (const SoundFile &f : sound_files) {
        Sound s;
        f.make(s);
        ok &= sound_save(dir, f.name, s);
    }
    return ok ? 0 : 1;
}
