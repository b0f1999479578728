// bench/bench_passes.cpp -- every scene's measured passes once, for callgrind, the hash record and memory
//
//   bench_passes            runs the scenes; under callgrind each measured pass
//                           is dumped on its own ("scene#pass"), see callgrind.sh
//   bench_passes --hashes   prints the state and screen hash after every measured pass
//   bench_passes --pictures DIR   saves the screen after each scene's last pass as a BMP
//   bench_passes --frame=shadow|pieces|console|direct   as --hashes, with the marks
//                           of the cycle estimate: "shadow" copies the screen to a
//                           display buffer after every measured pass, "pieces" to one
//                           of two pages in turn, only the 16x8 pieces that differ
//                           from what that page holds, "console" flips with the
//                           console's own present (platform/gp2x_video.cpp) onto a
//                           two-page framebuffer in memory, "direct" makes the screen
//                           itself the display's memory; all mark each audio callback
#include <SDL/SDL.h>
#include <linux/fb.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <initializer_list>
#include <string.h>
#include <valgrind/callgrind.h>

#include <SDL/SDL_mixer.h>

#include "bench/cycle_marks.h"
#include "bench/scene.h"
#include "graphics/image.h"
#include "platform/gp2x_video.h"

static int print_hashes;
static const char *pictures_dir;

// The cycle estimate's view of the display: the screen's pixels copied to a
// buffer that stands for the console's framebuffer, or the screen drawn in place.
enum FrameMode { FRAME_NONE, FRAME_SHADOW, FRAME_PIECES, FRAME_CONSOLE, FRAME_DIRECT };
static FrameMode frame_mode;
enum { DISPLAY_BYTES = 320 * 240 * 2, DISPLAY_PAGES = 2 };
alignas(32) static unsigned char display_memory[DISPLAY_PAGES * DISPLAY_BYTES];
static int display_page;

// The pieces of 16 pixels by 8 rows where the screen differs from a page, found
// outside the count: what a flip that knew what was drawn would copy.
enum { PIECE_W = 16, PIECE_H = 8, PIECE_COLUMNS = 320 / PIECE_W, PIECE_ROWS = 240 / PIECE_H };
static unsigned char piece_differs[PIECE_ROWS][PIECE_COLUMNS];

static void pieces_find(const unsigned char *page)
{
    int row_bytes = screen->w * 2;
    for (int band = 0; band < PIECE_ROWS; band++)
        for (int column = 0; column < PIECE_COLUMNS; column++) {
            piece_differs[band][column] = 0;
            for (int y = band * PIECE_H; y < (band + 1) * PIECE_H && !piece_differs[band][column]; y++)
                piece_differs[band][column] = memcmp(page + y * row_bytes + column * PIECE_W * 2,
                    (const unsigned char *)screen->pixels + y * screen->pitch + column * PIECE_W * 2,
                    PIECE_W * 2) != 0;
        }
}

static void pieces_copy(unsigned char *page)
{
    int row_bytes = screen->w * 2;
    for (int band = 0; band < PIECE_ROWS; band++)
        for (int column = 0; column < PIECE_COLUMNS; column++) {
            if (!piece_differs[band][column])
                continue;
            int run = 1;
            while (column + run < PIECE_COLUMNS && piece_differs[band][column + run])
                run++;
            for (int y = band * PIECE_H; y < (band + 1) * PIECE_H; y++)
                memcpy(page + y * row_bytes + column * PIECE_W * 2,
                       (const unsigned char *)screen->pixels + y * screen->pitch + column * PIECE_W * 2,
                       (size_t)run * PIECE_W * 2);
            column += run - 1;
        }
}

// The copy a shadow-buffered display makes each frame: a row at a time, as SDL copies a surface.
static void display_copy()
{
    if (SDL_MUSTLOCK(screen))
        SDL_LockSurface(screen);
    const unsigned char *from = (const unsigned char *)screen->pixels;
    int row_bytes = screen->w * screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h && (y + 1) * row_bytes <= DISPLAY_BYTES; y++)
        memcpy(display_memory + y * row_bytes, from + y * screen->pitch, row_bytes);
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
}

// The console's framebuffer for "console": a file of two 320x240 pages whose
// control calls are answered here as a driver that grants both and pans.
static fb_var_screeninfo console_var;

static int console_control(int, unsigned long request, void *argument)
{
    if (request == FBIOGET_VSCREENINFO) {
        *(fb_var_screeninfo *)argument = console_var;
    } else if (request == FBIOPUT_VSCREENINFO) {
        console_var = *(fb_var_screeninfo *)argument;
    } else if (request == FBIOGET_FSCREENINFO) {
        fb_fix_screeninfo fixed = {};
        fixed.line_length = 320 * 2;
        fixed.smem_len = DISPLAY_PAGES * DISPLAY_BYTES;
        *(fb_fix_screeninfo *)argument = fixed;
    } else if (request == FBIOPAN_DISPLAY) {
        console_var.yoffset = ((fb_var_screeninfo *)argument)->yoffset;
    } else {
        return -1;
    }
    return 0;
}

static void console_open()
{
    char path[] = "/tmp/bench_fb0_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0 || ftruncate(fd, DISPLAY_PAGES * DISPLAY_BYTES) != 0) {
        fprintf(stderr, "bench_passes: no file for the framebuffer\n");
        exit(1);
    }
    close(fd);
    console_var.xres = console_var.xres_virtual = 320;
    console_var.yres = console_var.yres_virtual = 240;
    console_var.bits_per_pixel = 16;
    gp2x_video_control_set(console_control);
    char error[256];
    int opened = gp2x_video_open(path, 320, 240, error, sizeof error);
    unlink(path);
    if (!opened || gp2x_video_mode() != GP2X_VIDEO_PAN) {
        fprintf(stderr, "bench_passes: the framebuffer does not pan: %s\n", opened ? "copies" : error);
        exit(1);
    }
    gp2x_video_hold(1);     // the pass's own flip waits for the measured one after it
}

static void mix_mark(void *udata, Uint8 *stream, int len)
{
    (void)udata;
    (void)stream;
    (void)len;
    CYCLE_MARK_MIX();
}

// After start-up: the display's memory named and the audio callbacks marked.
static void frame_marks_start()
{
    if (frame_mode == FRAME_NONE)
        return;
    if (frame_mode == FRAME_SHADOW || frame_mode == FRAME_PIECES) {
        CYCLE_MARK_UNCACHED(display_memory);
        CYCLE_MARK_UNCACHED(display_memory + DISPLAY_PAGES * DISPLAY_BYTES - 1);
    } else if (frame_mode == FRAME_CONSOLE) {
        console_open();
        size_t bytes;
        const Uint8 *memory = gp2x_video_memory(&bytes);
        CYCLE_MARK_UNCACHED(memory);
        CYCLE_MARK_UNCACHED(memory + bytes - 1);
    } else {
        const unsigned char *pixels = (const unsigned char *)screen->pixels;
        CYCLE_MARK_UNCACHED(pixels);
        CYCLE_MARK_UNCACHED(pixels + screen->pitch * screen->h - 1);
    }
    Mix_SetPostMix(mix_mark, 0);
}

// The part of a pass that counts: costs are zeroed before it and dumped after
// it under its own name, so start-up, staging and preparing never count.
static void measured_pass(const char *scene_name, int scene, int pass)
{
    scene_pass_prepare(scene);
    char name[96];                      // named before the count starts: formatting is not the pass's
    snprintf(name, sizeof name, "%s#%d", scene_name, pass);
    CALLGRIND_ZERO_STATS;
    scene_pass_run(scene);
    CALLGRIND_DUMP_STATS_AT(name);
    if (frame_mode == FRAME_SHADOW) {
        CYCLE_MARK_FLIP();
        display_copy();
        CYCLE_MARK_FLIP();
    }
    if (frame_mode == FRAME_CONSOLE) {
        gp2x_video_hold(0);
        CYCLE_MARK_FLIP();
        gp2x_video_present(screen);
        CYCLE_MARK_FLIP();
        gp2x_video_hold(1);
    }
    if (frame_mode == FRAME_PIECES && screen->format->BytesPerPixel == 2 && screen->w == 320
        && screen->h == 240) {
        unsigned char *page = display_memory + display_page * DISPLAY_BYTES;
        pieces_find(page);
        CYCLE_MARK_FLIP();
        pieces_copy(page);
        CYCLE_MARK_FLIP();
        display_page = 1 - display_page;
    }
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
    if (argc > 1 && strcmp(argv[1], "--frame=shadow") == 0)
        frame_mode = FRAME_SHADOW;
    if (argc > 1 && strcmp(argv[1], "--frame=pieces") == 0)
        frame_mode = FRAME_PIECES;
    if (argc > 1 && strcmp(argv[1], "--frame=console") == 0)
        frame_mode = FRAME_CONSOLE;
    if (argc > 1 && strcmp(argv[1], "--frame=direct") == 0)
        frame_mode = FRAME_DIRECT;
    if (frame_mode != FRAME_NONE)
        print_hashes = 1;
    if (argc > 2 && strcmp(argv[1], "--pictures") == 0)
        pictures_dir = argv[2];

    // Start-up first: it is the process's own, cold start.
    scene_stage(SCENE_STARTUP);
    measured_pass(scene_infos[SCENE_STARTUP].name, SCENE_STARTUP, 0);
    frame_marks_start();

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
