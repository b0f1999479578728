// world/ball_motion.h -- one step of a ball: shot hits, block bounces, the field's edges, gravity
#pragma once

enum { BALL_STUCK_UPDATES = 6 };

void ball_update(int slot);
int ball_keep_in_field(int slot);  // 1 if any limit was touched
