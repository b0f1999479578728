// platform/demo.h -- the input journal: a game's button events by poll, written and read back
#pragma once
#include <SDL/SDL.h>
#include <stddef.h>
#include <stdint.h>

// The journal is text, one record a line:
//
//   ballburst-demo 1                        the format and its version, first
//   poll 37 12 down                         what one poll delivered, in order:
//   poll 52 12 up 6 down                    button number and down or up ...
//   poll 9120 quit                          ... or the window's quit
//   hash pass 50 9ec36d4061abae57           the state hash after that pass
//   end passes 9120 polls 9121 hash 9ec...  how the recorded run ended, last
//
// Lines starting with '#' are comments. Poll numbers count from 0, the first
// poll of the run; pass numbers from 1, the first pass.
enum {
    DEMO_VERSION = 1,
    DEMO_BUTTON_LAST = 18,          // the handheld's highest button, the stick press
    DEMO_HASH_EVERY = 50,           // passes between two hash lines: a second of play
    DEMO_LINE_MAX = 1024,           // characters of a line, its end included
    DEMO_LINE_EVENTS_MAX = 32,      // events on one poll line; more go on the next
    DEMO_ERROR_SIZE = 256
};
// A journal larger than this is refused: a long game is a few hundred kB.
const long DEMO_FILE_MAX_BYTES = 16L * 1024 * 1024;
// No poll number may reach this: a day of waiting at a screen that polls every
// millisecond, and still played back headless in a minute or so, so that no
// journal can keep a playback waiting for a poll that takes hours to come.
const unsigned DEMO_POLLS_MAX = 100000000;

// ---- recording

// Creates the journal at path and writes its first line. Returns 1, or 0 with
// the reason in error.
int demo_record_open(const char *path, char *error, size_t error_size);
// After every pass: writes what the polls of the pass delivered. Each line
// reaches the file at once, so a crash loses at most the pass it happened in.
void demo_record_pass();
// A hash line: the state hash after the given pass (every DEMO_HASH_EVERY passes).
void demo_record_hash(unsigned pass, uint64_t state_hash);
// Writes the end line and closes the journal.
void demo_record_close(unsigned passes, unsigned polls, uint64_t state_hash);

// ---- playback

// Reads the whole journal at path and checks every line. Returns 1, or 0 with
// "line N: what is wrong" (or what is wrong with the file) in error.
int demo_load(const char *path, char *error, size_t error_size);
// From now on events_next delivers the loaded journal's events at their polls
// and drops the player's buttons; quitting still works.
void demo_play_begin();
int demo_hash_at(unsigned pass, uint64_t *state_hash);  // 1 when a hash line names this pass
// 1 when the journal has its end line, with what it says; 0 for a journal cut short.
int demo_end(unsigned *passes, unsigned *polls, uint64_t *state_hash);
int demo_hash_lines();          // hash lines in the journal
int demo_player_quit();         // 1 once the player quit during playback
int demo_driven_out();          // 1 once the game polled past the journal's last poll

// ---- the hooks in events_next

// During playback: the journal's next event due by this poll. Returns 0 when
// there is none (the poll then reads SDL's queue). Past the journal's end it
// delivers quit, then A and X pressed and released by turns, so every wait ends.
int demo_next(unsigned poll, SDL_Event *event);
// An event from SDL's queue, keys already turned into buttons. Returns 0 to
// drop it: during playback every button of the player but SELECT, which
// becomes a quit. While recording, it writes down the buttons and the quit.
int demo_take(unsigned poll, SDL_Event *event);

// Back to neither recording nor playing; the loaded journal is freed.
void demo_reset();
