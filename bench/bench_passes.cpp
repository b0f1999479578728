// bench/bench_passes.cpp -- every scene's measured passes once, for callgrind, the hash record and memory
//
//   bench_passes            runs the scenes; under callgrind each measured pass
//                           is dumped on its own ("scene#pass"), see callgrind.sh
//   bench_passes --hashes   prints the state and screen hash after every measured pass
//   bench_passes --pictures DIR   saves the screen after each scene's last pass as a BMP
#include <SDL/SDL.h>
#include <stdio.h>
#include <initializer_list>
#include <string.h>
#include <valgrind/callgrind.h>

#include "bench/scene.h"
#include "graphics/image.h"

static int print_hashes;
static const char *pictures_dir;

// The part of a pass that counts: costs are zeroed before it and dumped after
// it under its own name, so start-up, staging and preparing never count.
static void measured_pass(const char *scene_name, int scene, int pass)
{
    scene_pass_prepare(scene);
    CALLGRIND_ZERO_STATS;
    scene_pass_run(scene);
    char name[96];
    snprintf(name, sizeof name, "%s#%d", scene_name, pass);
    CALLGRIND_DUMP_STATS_AT(name);
    if (print_hashes)
        printf("%-28s %3d  state %016llx  screen %016llx  balls %d\n", scene_name, pass,
               (unsigned long long)scene_state_hash(), (unsigned long long)scene_screen_hash(),
               scene_balls_active());
}

// The screen as the scene left it, named after the scene.
static void picture_save(const char *scene_name)
{
    if (!pictures_dir)
        return;
    char path[512];
    snprintf(path, sizeof path, "%s/", pictures_dir);
    size_t at = strlen(path);
    for (const char *c = scene_name; *c && at + 5 < sizeof path; c++)
        path[at++] = (*c == ' ' || *c == ',') ? '_' : *c;
    snprintf(path + at, sizeof path - at, ".bmp");
    SDL_SaveBMP(screen, path);
}

// The peak resident memory of this process so far, in kB, from the kernel.
static long peak_resident_kb()
{
    FILE *status = fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    fclose(status);
    return kb;
}

int main(int argc, char **argv)
{
    print_hashes = argc > 1 && strcmp(argv[1], "--hashes") == 0;
    if (argc > 2 && strcmp(argv[1], "--pictures") == 0)
        pictures_dir = argv[2];

    // Start-up first: it is the process's own, cold start.
    scene_stage(SCENE_STARTUP);
    measured_pass(scene_infos[SCENE_STARTUP].name, SCENE_STARTUP, 0);

    static const int play_order[] = {
        SCENE_COPY, SCENE_LEVEL_1, SCENE_LEVEL_17, SCENE_LEVEL_23, SCENE_LEVEL_25,
        SCENE_LEVEL_CLEARED,
    };
    for (int scene : play_order) {
        scene_stage(scene);
        for (int pass = 0; pass < scene_infos[scene].passes; pass++)
            measured_pass(scene_infos[scene].name, scene, pass);
        picture_save(scene_infos[scene].name);
    }

    for (int balls : growth_balls) {
        for (int blocks : growth_blocks) {
            char name[64];
            snprintf(name, sizeof name, "growth %d balls %d blocks", balls, blocks);
            scene_stage_growth(balls, blocks);
            for (int pass = 0; pass < SCENE_GROWTH_PASSES; pass++)
                measured_pass(name, SCENE_GROWTH, pass);
            picture_save(name);
        }
    }

    // Last, so that adding it left the record of the scenes before it as it was.
    scene_stage(SCENE_LEVEL_ENTRY);
    measured_pass(scene_infos[SCENE_LEVEL_ENTRY].name, SCENE_LEVEL_ENTRY, 0);
    picture_save(scene_infos[SCENE_LEVEL_ENTRY].name);

    // The worst cases, after the scenes recorded before them.
    for (int scene : { SCENE_TABLES_FULL, SCENE_PIXEL_BOUND, SCENE_LEVEL_25_EXTRAS, SCENE_TITLE,
                       SCENE_PICTURE_LOADS }) {
        scene_stage(scene);
        for (int pass = 0; pass < scene_infos[scene].passes; pass++)
            measured_pass(scene_infos[scene].name, scene, pass);
        picture_save(scene_infos[scene].name);
    }

    if (!print_hashes)
        printf("peak resident memory: %ld kB\n", peak_resident_kb());
    return 0;
}
