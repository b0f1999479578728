// bench/scene_worst.h -- the worst-case scenes: every table full, the pixel tests' bound, level 25 with extras
#pragma once

// Steps of scene.cpp the worst-case scenes share.
void scene_level_enter(int number);
void scene_play_passes(int count);

// Builds the scene's tables (after entering its level from the title).
void worst_stage(int scene);

// Puts everything back where the scene wants it before each measured pass:
// balls, the player's object, shots, bonus items, popups and the shield.
void worst_prepare(int scene);

// The offset of sprite b's corner from sprite a's at which the two boxes'
// intersection is largest while no pixel of it is solid in both pictures (by
// pixel_is_solid): where the plain scan reads the most pixels and answers 0.
struct WorstOffset {
    int dx, dy;
    int area;       // pixels in the intersection, -1 when every overlap has a solid pair
};
WorstOffset worst_offset(int a, int b);
