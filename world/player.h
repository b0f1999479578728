// world/player.h -- the player's record, its two resets, its drawing, its extra lives and its dying
#pragma once
#include "graphics/sprite_id.h"
#include "world/field.h"

enum {
    PLAYER_START_LIVES = 3,
    PLAYER_OBJECT = 0,      // the player always owns sprite object 0
    SHIELD_TIMER_OFF = -1,  // shield_timer while no countdown runs
    PLAYER_DYING_FRAMES = 70    // frames of the dying sequence
};

// Pose codes.
enum {
    POSE_WALK_LEFT = 1,
    POSE_WALK_RIGHT = 2,
    POSE_STILL = 8,
    POSE_CLIMB = 16
};

// Picture ids of the player (sprite catalogue ids).
enum {
    PLAYER_IMAGE_FIRING = SPRITE_PLAYER_FIRING,
    PLAYER_IMAGE_LEFT_1 = SPRITE_PLAYER_LEFT_1,
    PLAYER_IMAGE_LEFT_3 = SPRITE_PLAYER_LEFT_3,
    PLAYER_IMAGE_RIGHT_1 = SPRITE_PLAYER_RIGHT_1,
    PLAYER_IMAGE_RIGHT_3 = SPRITE_PLAYER_RIGHT_3,
    PLAYER_IMAGE_DYING = SPRITE_PLAYER_DYING,
    PLAYER_IMAGE_STANDING = SPRITE_PLAYER_STANDING,
    PLAYER_IMAGE_CLIMB_1 = SPRITE_PLAYER_CLIMB_1,
    PLAYER_IMAGE_CLIMB_2 = SPRITE_PLAYER_CLIMB_2
};

struct PlayerRecord {
    int x, y;
    int box_x, box_y, box_h, box_w;     // pickup box, relative to x, y
    int lives;
    int weapon;             // 1, 2 or 3
    int score;
    int shots_out;          // shots in flight
    int pose;
    int prev_pose;
    int image;              // sprite id drawn
    int fire_timer;         // frames the firing picture still stays
    int last_hit_size;      // size of the ball shot last
    int combo;              // consecutive shot hits on that size
    int fire_latch;         // 1 from a shot until both fire buttons are up
    int object;             // always 0
    int split_all;
    int freeze_timer;
    int extra_life_taken;
    int extra_life_level;   // level of the last extra-life bonus, -1 none
    int shield_on;
    int shield_timer;       // frames left after the shield's first hit, -1 none
    int fall_distance;
};

extern PlayerRecord Player;

void player_box_set(int kind);   // the pickup box of a PickupBoxKind
void player_reset_game();
void player_reset_life();   // keeps lives, score and extra_life_level
void player_draw();
// The shield ring around the player while the shield is on; once its
// countdown runs, on even frames only.
void player_shield_ring_draw();
// Whether player_shield_ring_draw draws the ring now; if so, the rectangle it
// covers in x, y, w, h.
int player_shield_ring_shown(int *x, int *y, int *w, int *h);
// A life and an extra-life popup for each threshold the score passed since
// score_before, several in one call when one gain passed several.
void player_extra_lives_give(int score_before);
// After frame (0..PLAYER_DYING_FRAMES - 1) of the dying sequence is drawn: the
// dying picture, the rise and the drift away, each seen from the next frame on.
void player_dying_step(int frame);
