// bench/scene_worst.cpp -- the worst-case scenes: every table full, the pixel tests' bound, level 25 with extras
#include "bench/scene_worst.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

#include "bench/scene.h"
#include "graphics/collision.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "shell/input.h"
#include "world/ball.h"
#include "world/ball_motion.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/field.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/player_update.h"
#include "world/popup.h"
#include "world/shot.h"
#include "world/world_reset.h"

enum {
    SHOT_TIP_Y = 10,            // the tip after its rise of 2: just below the top wall
    SHOT_DOUBLE = 2,
    SHOT_FOOT_SPARED = 5,       // the lowest pixels of a shot never meet a block
    FULL_SHOT_DX = 9,           // 15 shots side by side from x 0: the field's left part
    LADDER_X = 8, LADDER_DX = 30, LADDER_Y = 8, LADDER_RUNGS = 48,
    BONUS_X = 0, BONUS_DX = 26, BONUS_Y = 183,  // lying on the floor, under the shots
    POPUP_X = 10, POPUP_DX = 30, POPUP_Y = 120, POPUP_FIRST_VALUE = 10,
    // every table full: a grid of blocks and the balls over it, right of the shots
    GRID_X = 140, GRID_DX = 17, GRID_COLUMNS = 10, GRID_Y = 20, GRID_DY = 20,
    BALL_X = 140, BALL_DX = 24, BALL_COLUMNS = 6, BALL_Y = 10, BALL_DY = 18,
    // the pixel-test bound: every ball in one place, every block in another
    BOUND_BALL_X = 180,
    LEVEL_25 = 25, EXTRA_SHOTS = 2
};

static const int bonus_kinds[BONUS_ITEM_COUNT] = {
    BONUS_DOUBLE_SHOT, BONUS_STICKY_SHOT, BONUS_SPLIT_ALL, BONUS_FREEZE, BONUS_SHIELD
};

// The bound scene's places, found from the catalogue when it is staged.
static int bound_player_x, bound_ball_x, bound_ball_y;

static void fail(const char *what)
{
    fprintf(stderr, "bench: %s\n", what);
    exit(2);
}

// Solid pixels of a catalogue sprite by the plain test, row after row.
static std::vector<unsigned char> solid_mask(int id)
{
    const SpriteImage &s = sprite_images[id];
    std::vector<unsigned char> mask((size_t)s.w * s.h);
    if (SDL_MUSTLOCK(s.surface))
        SDL_LockSurface(s.surface);
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++)
            mask[(size_t)y * s.w + x] = (unsigned char)pixel_is_solid(s.surface, x, y);
    if (SDL_MUSTLOCK(s.surface))
        SDL_UnlockSurface(s.surface);
    return mask;
}

WorstOffset worst_offset(int a, int b)
{
    std::vector<unsigned char> ma = solid_mask(a), mb = solid_mask(b);
    int wa = sprite_images[a].w, ha = sprite_images[a].h;
    int wb = sprite_images[b].w, hb = sprite_images[b].h;
    WorstOffset best = { 0, 0, -1 };
    for (int dy = 1 - hb; dy < ha; dy++) {
        for (int dx = 1 - wb; dx < wa; dx++) {
            int left = dx > 0 ? dx : 0, right = dx + wb < wa ? dx + wb : wa;
            int top = dy > 0 ? dy : 0, bottom = dy + hb < ha ? dy + hb : ha;
            int area = (right - left) * (bottom - top);
            if (area <= best.area)
                continue;
            int common = 0;
            for (int y = top; y < bottom && !common; y++)
                for (int x = left; x < right && !common; x++)
                    common = ma[(size_t)y * wa + x] && mb[(size_t)(y - dy) * wb + (x - dx)];
            if (!common)
                best = { dx, dy, area };
        }
    }
    return best;
}

// A level built the way level_setup builds one, from these tables instead.
static void tables_rebuild()
{
    sprite_objects_clear();
    player_reset_life();
    world_tables_clear();
}

static void full_ladders()
{
    for (int i = 0; i < LADDER_COUNT; i++)
        if (ladder_create(LADDER_X + LADDER_DX * i, LADDER_Y, LADDER_RUNGS) == LADDER_NONE)
            fail("a ladder was not made");
}

static void largest_balls()
{
    for (int i = 0; i < BALL_COUNT; i++)
        if (ball_spawn(BALL_X, BALL_Y, BALL_SIZE_LARGEST, i % 2 ? +1 : -1, +1) == BALL_NONE)
            fail("a ball was not made");
}

// The block kind whose worst offset against the largest ball reads the most pixels.
static int bound_block_kind(WorstOffset *offset)
{
    int kind = BLOCK_KIND_FIRST;
    *offset = worst_offset(BALL_SIZE_LARGEST, kind);
    for (int k = BLOCK_KIND_FIRST + 1; k <= BLOCK_KIND_LAST; k++) {
        WorstOffset o = worst_offset(BALL_SIZE_LARGEST, k);
        if (o.area > offset->area) {
            *offset = o;
            kind = k;
        }
    }
    return kind;
}

void worst_stage(int scene)
{
    show_fps = 1;
    if (scene == SCENE_LEVEL_25_EXTRAS) {
        scene_level_enter(LEVEL_25);
        scene_play_passes(SCENE_WARMUP_PASSES);
        return;
    }
    scene_level_enter(1);
    tables_rebuild();
    if (scene == SCENE_TABLES_FULL) {
        for (int i = 0; i < BLOCK_COUNT; i++) {
            int kind = BLOCK_KIND_FIRST + i % (BLOCK_KIND_LAST - BLOCK_KIND_FIRST + 1);
            block_create(GRID_X + GRID_DX * (i % GRID_COLUMNS), GRID_Y + GRID_DY * (i / GRID_COLUMNS), kind);
        }
    } else {
        // The player stands on the floor with a ball at the worst offset from
        // its standing picture; every block lies at the worst offset of its kind
        // from the ball, so every ball meets every block there.
        WorstOffset player_ball = worst_offset(PLAYER_IMAGE_STANDING, BALL_SIZE_LARGEST);
        WorstOffset ball_block;
        int kind = bound_block_kind(&ball_block);
        if (player_ball.area <= 0 || ball_block.area <= 0)
            fail("no overlap without a solid pair in the catalogue");
        bound_ball_x = BOUND_BALL_X;
        bound_ball_y = PLAYER_FLOOR_Y + player_ball.dy;
        bound_player_x = BOUND_BALL_X - player_ball.dx;
        if (bound_player_x < PLAYER_MIN_X || bound_player_x > PLAYER_MAX_X)
            fail("the bound's player lies off the field");
        for (int i = 0; i < BLOCK_COUNT; i++)
            block_create(bound_ball_x + ball_block.dx, bound_ball_y + ball_block.dy, kind);
        printf("pixel-test bound: player-ball %d pixels at (%d, %d); ball-block kind %d, %d pixels at (%d, %d)\n",
               player_ball.area, player_ball.dx, player_ball.dy, kind, ball_block.area,
               ball_block.dx, ball_block.dy);
    }
    full_ladders();
    largest_balls();
    for (int i = 0; i < 2; i++) {
        worst_prepare(scene);
        scene_play_passes(1);
    }
}

// Shot slot i as a double shot standing on the floor at x with its tip, after
// this pass's rise, at tip_y.
static void shot_place(int i, int x, int tip_y)
{
    Shot &s = shots[i];
    s.active = 1;
    s.kind = SHOT_DOUBLE;
    s.x = x;
    s.width = SHOT_WIDTH;
    s.box_x = 0;
    s.box_y = 0;
    s.base_y = FIELD_FLOOR_Y;
    s.y = tip_y + SHOT_RISE_PER_FRAME;
    s.length = s.base_y - s.y;
    s.stick_timer = -1;
}

// The highest tip a shot at x may have without meeting a block or a ball's hit box.
static int clear_tip(int x)
{
    int tip = SHOT_TIP_Y;
    for (const Block &b : blocks)
        if (b.active == 1 && x <= b.x + b.w && x + SHOT_WIDTH >= b.x
            && b.y <= FIELD_FLOOR_Y - SHOT_FOOT_SPARED && b.y + b.h >= tip)
            tip = b.y + b.h + 1;
    for (const Ball &b : balls) {
        int bx = (int)b.x + b.box_x, by = (int)b.y + b.box_y;
        if (b.active == 1 && x <= bx + b.box_w && x + SHOT_WIDTH >= bx && by + b.box_h >= tip)
            tip = by + b.box_h + 1;
    }
    return tip;
}

// Two shots as long as the field allows where they meet nothing.
static void extra_shots()
{
    shots_clear();
    int placed = 0, last_x = -SHOT_WIDTH - 1;
    for (int n = 0; n < EXTRA_SHOTS; n++) {
        int best_x = -1, best_tip = FIELD_FLOOR_Y;
        for (int x = FIELD_LEFT_X; x + SHOT_WIDTH <= FIELD_RIGHT_X; x++) {
            if (n > 0 && x <= last_x + SHOT_WIDTH + 1 && x + SHOT_WIDTH + 1 >= last_x)
                continue;
            int tip = clear_tip(x);
            if (tip < best_tip) {
                best_tip = tip;
                best_x = x;
            }
        }
        if (best_x < 0 || best_tip >= FIELD_FLOOR_Y - SHOT_RISE_PER_FRAME)
            break;
        shot_place(n, best_x, best_tip);
        last_x = best_x;
        placed++;
    }
    Player.shots_out = placed;
}

static void extras_arrange()
{
    bonuses_clear();
    for (int i = 0; i < BONUS_ITEM_COUNT; i++)
        bonus_drop(bonus_kinds[i], BONUS_X + BONUS_DX * i, BONUS_Y);
    popups_clear();
    for (int i = 0; i < POPUP_COUNT; i++)
        popup_add(POPUP_COMBO, POPUP_X + POPUP_DX * i, POPUP_Y, POPUP_FIRST_VALUE + i);
    Player.shield_on = 1;
    Player.shield_timer = SHIELD_TIMER_OFF;
    Player.freeze_timer = 0;
    Player.split_all = 0;
}

static void ball_place(Ball &b, int x, int y)
{
    b.x = b.prev_x = x;
    b.y = b.prev_y = y;
    b.vy = 0.0;
    b.stuck_count = 0;
    b.in_contact = 0;
    sprite_object_move(b.object, x, y);
    sprite_object_set_image(b.object, b.size);
}

void worst_prepare(int scene)
{
    extras_arrange();
    if (scene == SCENE_LEVEL_25_EXTRAS) {
        extra_shots();
        return;
    }
    shots_clear();
    for (int i = 0; i < SHOT_COUNT; i++)
        shot_place(i, FULL_SHOT_DX * i, SHOT_TIP_Y);
    Player.shots_out = SHOT_COUNT;
    if (scene == SCENE_TABLES_FULL) {
        for (int i = 0; i < BALL_COUNT; i++)
            ball_place(balls[i], BALL_X + BALL_DX * (i % BALL_COLUMNS), BALL_Y + BALL_DY * (i / BALL_COLUMNS));
        return;
    }
    for (int i = 0; i < BALL_COUNT; i++)
        ball_place(balls[i], bound_ball_x, bound_ball_y);
    Player.x = bound_player_x;
    Player.y = PLAYER_FLOOR_Y;
    sprite_object_place(PLAYER_OBJECT, bound_player_x, PLAYER_FLOOR_Y, PLAYER_IMAGE_STANDING);
}
