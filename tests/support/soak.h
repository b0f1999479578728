// tests/support/soak.h -- the real frame loop on seeded random buttons, with the game's invariants checked after every pass
#pragma once
#include <string>

// What one or more runs went through, and the first fault they met.
struct SoakReport {
    unsigned long long passes;      // frame-loop passes run
    unsigned long long polls;       // input polls made, waits and pauses included
    unsigned long long games;       // games started from the title
    unsigned long long deaths;      // dying sequences
    unsigned long long cleared;     // levels cleared
    unsigned long long pauses;      // pauses begun
    unsigned long long quits;       // runs ended by SELECT
    unsigned levels_played;         // bit n set once level n was played
    std::string failure;            // empty while every invariant held; else seed, pass and fault
};

// Once per process: changes to game_dir (the folder holding romdisk/), puts the
// clock on virtual time, installs the random feed and runs the real start-up.
void soak_startup(const std::string &game_dir);

// One run: the state a fresh process starts with, the level the seed chooses
// set while the title is up, then `passes` passes on random buttons and a
// SELECT at the end. Stops at the first broken invariant. Adds to *report.
void soak_run(unsigned seed, unsigned long long passes, SoakReport *report);

// Runs the seeds first_seed, first_seed + 1, ... of `passes_per_run` passes
// each until `total_passes` have run or one fails.
SoakReport soak_many(unsigned first_seed, unsigned long long total_passes,
                     unsigned long long passes_per_run);

// The invariants that hold for the state alone, after any pass: the player in
// the field, the shots counted, every ball finite, on the screen (above its
// top only by the rise of the ball's last move) and owning its sprite object, no table index or count outside its table. Returns ""
// when all hold, else the first one broken.
std::string soak_state_check();

// What a pass may change, taken before it.
struct SoakPassStart {
    int state, level, score, lives, freeze_timer;
    int life_items;     // extra-life items lying or falling, which the player may collect
};
SoakPassStart soak_pass_start_take();

// Score and lives across one pass: a new game resets them, play only adds to
// the score, and lives change only by a death, a collected extra life or a
// passed threshold. Returns "" when that holds, else what broke it.
std::string soak_pass_check(const SoakPassStart &start);

// The level a seed starts its run on, 1..25.
int soak_level_of(unsigned seed);

// Passes a run makes, from BALLBURST_SOAK_PASSES if set, else fallback.
unsigned long long soak_passes_from_env(unsigned long long fallback);
