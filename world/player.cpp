// world/player.cpp -- the player's record, its two resets, its drawing, its extra lives and its dying
#include "world/player.h"

#include "graphics/image.h"
#include "graphics/sheet_layout.h"
#include "graphics/sprite_object.h"
#include "world/play_state.h"
#include "world/popup.h"

PlayerRecord Player;

enum { PLAYER_START_WEAPON = 1, PLAYER_START_COMBO = 1 };
enum { POSE_NONE = -1, EXTRA_LIFE_LEVEL_NONE = -1 };
// The shield ring is drawn this far up and left of the player.
enum { RING_OFFSET = 5 };
enum {
    DYING_PICTURE_AFTER = 20,   // frames past this show the dying picture
    DYING_RISE_FIRST = 21,      // frames 21..39 lift the player a pixel
    DYING_RISE_LAST = 39,
    DYING_DRIFT_AFTER = 40      // frames past this drift it right and down
};

void player_box_set(int kind)
{
    const PickupBox &box = pickup_boxes[kind];
    Player.box_x = box.box_x;
    Player.box_y = box.box_y;
    Player.box_h = box.box_h;
    Player.box_w = box.box_w;
}

// Everything both resets set; lives, score, extra_life_level and fire_timer are left alone.
static void player_reset_common()
{
    Player.x = PLAYER_START_X;
    Player.y = PLAYER_START_Y;
    player_box_set(PICKUP_RIGHT);
    Player.weapon = PLAYER_START_WEAPON;
    Player.shots_out = 0;
    Player.pose = POSE_STILL;
    Player.prev_pose = POSE_NONE;
    Player.image = PLAYER_IMAGE_RIGHT_1;
    Player.last_hit_size = 0;
    Player.combo = PLAYER_START_COMBO;
    Player.fire_latch = 0;
    Player.object = PLAYER_OBJECT;
    Player.split_all = 0;
    Player.freeze_timer = 0;
    Player.extra_life_taken = 0;
    Player.shield_on = 0;
    Player.shield_timer = SHIELD_TIMER_OFF;
    Player.fall_distance = 0;
    sprite_object_place(PLAYER_OBJECT, PLAYER_START_X, PLAYER_START_Y, PLAYER_IMAGE_RIGHT_1);
}

void player_reset_game()
{
    Player.lives = PLAYER_START_LIVES;
    Player.score = 0;
    Player.extra_life_level = EXTRA_LIFE_LEVEL_NONE;
    player_reset_common();
}

void player_reset_life()
{
    player_reset_common();
}

void player_draw()
{
    sprite_object_move(PLAYER_OBJECT, Player.x, Player.y);
    sprite_object_set_image(PLAYER_OBJECT, Player.image);
    sprite_object_draw(Player.object);
}

int player_shield_ring_shown(int *x, int *y, int *w, int *h)
{
    if (Player.shield_on != 1)
        return 0;
    if (Player.shield_timer != SHIELD_TIMER_OFF && frame_counter % 2 != 0)
        return 0;
    *x = Player.x - RING_OFFSET;
    *y = Player.y - RING_OFFSET;
    *w = sheet_rects[SHEET_SHIELD_RING].w;
    *h = sheet_rects[SHEET_SHIELD_RING].h;
    return 1;
}

void player_shield_ring_draw()
{
    int x, y, w, h;
    if (player_shield_ring_shown(&x, &y, &w, &h))
        sheet_picture_draw(SHEET_SHIELD_RING, x, y);
}

void player_extra_lives_give(int score_before)
{
    for (int threshold : extra_life_thresholds) {
        if (score_before <= threshold && Player.score > threshold) {
            popup_add(POPUP_EXTRA_LIFE, Player.x, Player.y, 0);
            Player.lives += 1;
        }
    }
}

void player_dying_step(int frame)
{
    if (frame > DYING_PICTURE_AFTER)
        Player.image = PLAYER_IMAGE_DYING;
    if (frame >= DYING_RISE_FIRST && frame <= DYING_RISE_LAST)
        Player.y -= 1;
    if (frame > DYING_DRIFT_AFTER) {
        Player.x += 1;
        Player.y += 1;
    }
}
