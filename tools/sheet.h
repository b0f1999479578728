// tools/sheet.h -- the sprite sheet: every sprite, icon, label and glyph at its place
#pragma once
#include "tools/draw.h"

enum { SHEET_W = 320, SHEET_H = 240 };

// Draws the whole sheet at screen scale: white (the transparent colour) wherever
// there is no picture, and no pure black or white (in 16 bits) inside one.
void sheet_draw(Canvas &c);

// The player's poses, each drawn into the box whose top-left corner is (x, y).
enum PlayerPose {
    POSE_WALK_1, POSE_WALK_2, POSE_WALK_3,   // 31 x 32, facing right
    POSE_STAND,                              // 31 x 32, facing the viewer, launcher up
    POSE_CLIMB,                              // 26 x 32, seen from behind
    POSE_DYING,                              // 48 x 40
    POSE_HEAD                                // 18 x 18, the life icon
};
void player_pose_draw(Canvas &c, int x, int y, int pose, int mirror);
