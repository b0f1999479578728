// world/ball_motion.cpp -- one step of a ball: shot hits, block bounces, the field's edges, gravity
#include "world/ball_motion.h"

#include "graphics/ball_contact.h"
#include "graphics/collision.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "sound/sound.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/field.h"
#include "world/play_state.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

static const double BALL_GRAVITY = 0.5;         // subtracted from vy each update
enum { BALL_BONUS_DROP_OFFSET = 5 };            // a shot ball drops its bonus at its corner + (5, 5)
enum { BALL_COMBO_POPUP_FROM = 2 };

int ball_phase_moves()
{
    return ball_phase == 0 || ball_phase == 2 || ball_phase == 4;
}

// The first block, in slot order, whose pixels the ball's sprite touches: its contact
// result (1 or 2) is returned, or 0 when no active block is touched.
static int ball_first_block_contact(int slot)
{
    return ball_blocks_contact(slot);
}

// During a freeze the first child of a shot ball B is shifted one picture width
// to the right, so the two children do not lie on top of each other, unless that
// shift puts it into a block.
static void ball_shift_first_child(int first, const Ball &b)
{
    Ball &c = balls[first];
    int w = sprite_images[c.size].w;
    c.x = b.x + w;
    sprite_object_move(c.object, (int)b.x + w, (int)b.y);
    if (ball_first_block_contact(first) != CONTACT_NONE) {
        c.x = b.x;
        sprite_object_move(c.object, (int)b.x, (int)b.y);
    }
}

// The ball in slot is hit by the shot in slot s: the shot ends, the ball bursts into
// its children, the hit scores with the combo, and the ball's bonus drops.
static void ball_hit_by_shot(int slot, int s)
{
    Ball &b = balls[slot];

    Player.shots_out -= 1;
    shots[s].active = 0;

    int first = ball_make_children(slot);
    if (first != BALL_NONE && Player.freeze_timer > 0)
        ball_shift_first_child(first, b);

    if (b.size == Player.last_hit_size)
        Player.combo += 1;
    else
        Player.combo = 1;
    Player.score += Player.combo * b.size;
    Player.last_hit_size = b.size;

    if (Player.combo >= BALL_COMBO_POPUP_FROM)
        popup_add(POPUP_COMBO, (int)b.x, (int)b.y, Player.combo);

    b.active = 0;

    if (b.bonus != BONUS_NONE && bonus_may_drop(b.bonus))
        bonus_drop(b.bonus, (int)b.x + BALL_BONUS_DROP_OFFSET, (int)b.y + BALL_BONUS_DROP_OFFSET);

    sprite_object_free(b.object);
    sound_play(SOUND_BURST, 0);
}

// The first shot in flight, in slot order, that overlaps the ball's hit box, or SHOT_NONE.
static int ball_first_shot(int slot)
{
    const Ball &b = balls[slot];
    for (int s = 0; s < SHOT_COUNT; s++) {
        const Shot &sh = shots[s];
        if (sh.active != 1)
            continue;
        if (rects_overlap((int)b.x + b.box_x, (int)b.y + b.box_y, b.box_h, b.box_w,
                          sh.x + sh.box_x, sh.y + sh.box_y, sh.length, sh.width))
            return s;
    }
    return SHOT_NONE;
}

int ball_keep_in_field(int slot)
{
    Ball &b = balls[slot];
    int h = sprite_images[b.size].h;
    int w = sprite_images[b.size].w;
    int touched = 0;

    if (b.y >= FIELD_FLOOR_Y - h) {
        b.y = FIELD_FLOOR_Y - h;
        b.vy = b.bounce_vy;
        touched = 1;
    }
    if (b.y < FIELD_TOP_Y) {
        b.y = FIELD_TOP_Y;
        touched = 1;
    }
    if (b.x <= FIELD_LEFT_X) {
        b.x = FIELD_LEFT_X;
        b.vx = -b.vx;
        touched = 1;
    }
    if (b.x >= FIELD_RIGHT_X - w) {
        b.x = FIELD_RIGHT_X - w;
        b.vx = -b.vx;
        touched = 1;
    }
    return touched;
}

void ball_update(int slot)
{
    Ball &b = balls[slot];
    if (b.active != 1)
        return;

    int s = ball_first_shot(slot);
    if (s != SHOT_NONE) {
        ball_hit_by_shot(slot, s);
        return;
    }

    // Frozen balls stand still, but shots still hit them.
    if (Player.freeze_timer != 0)
        return;

    // A ball that touches a block goes back to its last position without contact.
    int r = ball_first_block_contact(slot);
    int touched = r != CONTACT_NONE;
    if (touched) {
        b.x = b.prev_x;
        b.y = b.prev_y;
        sprite_object_move(b.object, (int)b.x, (int)b.y);
    }
    if (r == CONTACT_VERTICAL) {
        b.vy = -b.vy;
        if (b.vy == 0.0)
            b.vx = -b.vx;
    } else if (r == CONTACT_HORIZONTAL) {
        b.vx = -b.vx;
    }

    int edge = ball_keep_in_field(slot);

    if (edge || touched) {
        if (b.in_contact == 1)
            b.stuck_count += 1;
        else
            b.in_contact = 1;
    } else {
        b.prev_x = b.x;
        b.prev_y = b.y;
        b.stuck_count = 0;
        b.in_contact = 0;
    }

    // A ball stuck in contact for a while steps twice as far sideways to get free.
    b.x += b.vx;
    if (b.stuck_count >= BALL_STUCK_UPDATES)
        b.x += b.vx;
    b.vy -= BALL_GRAVITY;
    b.y -= b.vy;
}
