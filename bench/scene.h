// bench/scene.h -- the benchmark scenes: the real game, headless, on virtual time and scripted input
#pragma once
#include <stdint.h>

// The scenes, each a fixed run of passes of the real frame loop.
enum SceneId {
    SCENE_COPY,             // one full-screen copy of the background, the floor of any pass
    SCENE_STARTUP,          // start-up to the first title frame
    SCENE_LEVEL_1,          // the light case
    SCENE_LEVEL_17,         // at its most balls: 28, after a split-all
    SCENE_LEVEL_23,         // 16 walls and a size-1 ball
    SCENE_LEVEL_25,
    SCENE_LEVEL_CLEARED,    // the level-cleared screen, one pass each
    SCENE_LEVEL_ENTRY,      // the first pass of level 4, which loads its new background
    SCENE_TABLES_FULL,      // every table full, the shield and the FPS shown
    SCENE_PIXEL_BOUND,      // the same, every ball-block and player-ball pair at its longest pixel scan
    SCENE_LEVEL_25_EXTRAS,  // level 25 with two long shots, bonus items, popups, shield and FPS
    SCENE_TITLE,            // the title screen, which loads its picture each time
    SCENE_PICTURE_LOADS,    // every full-screen picture and background loaded and drawn, one a pass
    SCENE_COUNT
};

enum {
    SCENE_PLAY_PASSES = 60,     // measured passes of a play scene: ten ball-phase cycles
    SCENE_CLEARED_PASSES = 3,
    SCENE_PICTURES = 12,        // the title, two level-cleared pictures, nine backgrounds
    SCENE_GROWTH_PASSES = 24,
    SCENE_WARMUP_PASSES = 12    // play passes between entering a level and measuring
};

struct SceneInfo {
    const char *name;
    int level;      // the level played, 0 for none
    int passes;     // measured passes in one run of the scene
};

extern const SceneInfo scene_infos[SCENE_COUNT];

// The growth table: play passes with this many balls and blocks.
enum { GROWTH_BALL_ROWS = 5, GROWTH_BLOCK_COLUMNS = 3 };
extern const int growth_balls[GROWTH_BALL_ROWS];
extern const int growth_blocks[GROWTH_BLOCK_COLUMNS];

// Dummy drivers, the build tree's folder (which holds romdisk/), the virtual
// clock and the scripted feed; then the game's own start-up sequence and the
// title's first frame, as the title pass draws it before waiting for A.
void scene_startup();

// Frees what start-up made (sounds, audio, SDL), so it can run again.
void scene_shutdown();

// Brings the game to the first measured pass of a scene: a level is reached
// the way a game reaches it, by setting `level` in the title state and
// letting the title start it with a press and release of A.
void scene_stage(int scene);

// The same for a cell of the growth table: level 1 entered from the title,
// then built again with the given balls and blocks.
void scene_stage_growth(int ball_count, int block_count);

// The play passes of the growth scenes: walking, no firing.
enum { SCENE_GROWTH = SCENE_COUNT };

// What a measured pass needs beforehand and is not part of it: a play pass's
// scripted buttons; for the level-cleared screen, the play pass that finds no
// ball and A pressed and released in the wait.
void scene_pass_prepare(int scene);

// One measured pass of the staged scene (or SCENE_GROWTH). A pass in which a
// ball took the player's life is turned back to play with the life restored,
// so the scene keeps its balls.
void scene_pass_run(int scene);

uint64_t scene_state_hash();    // the world, the player, the state and the counters
uint64_t scene_screen_hash();   // the screen's pixels
int scene_balls_active();
